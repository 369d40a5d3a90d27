/*
 * Reads and changes a local SQLite gallery of categories and figures through statements prepared
 * once, when the gallery is opened. Public operations first ask Usable, which answers for a
 * disabled repository and retries a gallery that was locked at opening; they then bind, step and
 * reset a shared statement. Changes that span several rows run in a Transaction, so a return
 * before Commit undoes them. A category stores the path of the folder that holds it, with a
 * closing "/", and a figure stores the path of its category; RefreshPaths brings these texts back
 * in line after a rename or move. A lock held by another program goes through Fail to ReportBusy,
 * which shows one message per action.
 */
#include "repository/vnLocalFigureRepository.h"

#include "wxext/vnAppServices.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <set>
#include <unordered_map>
#include <unordered_set>

using namespace GallerySchema;

namespace {

// Outside an action, a further busy answer stays silent for this long, counted from the moment the
// last message box was closed.
constexpr std::chrono::seconds kBusyMessagePause{2};

// Returns a reference to one shared value, which SetBusyTimeout overwrites and Open reads.
std::chrono::milliseconds& BusyTimeout()
{
    static std::chrono::milliseconds timeout{2000};
    return timeout;
}

// Falls back to a fixed name when there is no application object or it has no display name, so the
// messages are never left with a gap.
wxString ProductName()
{
    return wxTheApp != nullptr && !wxTheApp->GetAppDisplayName().empty() ? wxTheApp->GetAppDisplayName()
                                                                         : wxString("Corvane");
}

// Resets the statement when the scope ends; bindings stay.
class ResetOnExit
{
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : m_statement(statement) {}
    // A statement that stopped on a row keeps its read lock and refuses new bindings until it is
    // reset. Doing this in the destructor covers the early returns too.
    ~ResetOnExit() { sqlite3_reset(m_statement); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* m_statement;
};

// SQLite numbers parameters from 1 and answers 0 for a name the statement does not contain. The
// Bind functions skip a 0, so a misspelt name goes unnoticed and leaves that parameter NULL.
int Index(sqlite3_stmt* s, const char* name)
{
    return sqlite3_bind_parameter_index(s, name);
}

void BindInt(sqlite3_stmt* s, const char* name, long long value)
{
    if (const int i = Index(s, name))
        sqlite3_bind_int64(s, i, value);
}

void BindText(sqlite3_stmt* s, const char* name, const wxString& text)
{
    if (const int i = Index(s, name)) {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        // The UTF-8 buffer dies at the end of this block, so SQLITE_TRANSIENT makes SQLite take
        // its own copy.
        sqlite3_bind_text(s, i, utf8.data(), static_cast<int>(utf8.length()), SQLITE_TRANSIENT);
    }
}

// The bytes must stay alive until the statement has run.
void BindBlob(sqlite3_stmt* s, const char* name, const void* bytes, size_t size)
{
    if (const int i = Index(s, name)) {
        // Empty data is stored as NULL, not as a blob of length zero. The upper limit is there
        // because sqlite3_bind_blob takes the size as an int.
        if (bytes == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX))
            sqlite3_bind_null(s, i);
        else
            sqlite3_bind_blob(s, i, bytes, static_cast<int>(size), SQLITE_STATIC);
    }
}

// UTF-8 column text; a NULL or text that is not valid UTF-8 reads as empty.
wxString ColumnText(sqlite3_stmt* s, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    if (text == nullptr)
        return wxString();
    // The byte count is asked after sqlite3_column_text, because that call may convert the value
    // and the count then describes the converted text.
    return wxString::FromUTF8(text, static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

// A list's thumbnail: its bytes, decoded only when a tile shows it.
std::string ColumnBytes(sqlite3_stmt* s, int column)
{
    // Asking the type first keeps sqlite3_column_blob from converting a number or text into bytes
    // that are no picture.
    if (sqlite3_column_type(s, column) != SQLITE_BLOB)
        return std::string();
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, column));
    const int size = sqlite3_column_bytes(s, column);
    return bytes != nullptr && size > 0 ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

// Decodes the picture at once, unlike ColumnBytes, so it suits reading a single figure rather than
// a long list.
wxBitmap ColumnPicture(sqlite3_stmt* s, int column)
{
    if (sqlite3_column_type(s, column) != SQLITE_BLOB)
        return wxBitmap();
    const void* bytes = sqlite3_column_blob(s, column);
    return DecodeRepositoryPicture(bytes, static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

// Splits "/A/B" at its last "/" into "/A/" and "B".
bool SplitPath(const wxString& path, wxString& folder, wxString& name)
{
    // The second argument makes Find search from the end. "/A" splits into "/" and "A", and "/"
    // into "/" and an empty name; without any slash the outputs stay untouched.
    const int slash = path.Find('/', true);
    if (slash == wxNOT_FOUND)
        return false;
    folder = path.Left(static_cast<size_t>(slash) + 1);
    name = path.Mid(static_cast<size_t>(slash) + 1);
    return true;
}

// A figure's category path: starts and ends with "/" and has no empty name.
bool IsWellFormedFigurePath(const wxString& path)
{
    // "/" alone passes and stands for the root; "/A/B/" passes too, while "", "/A" and "/A//B/"
    // fail.
    return path.StartsWith("/") && path.EndsWith("/") && !path.Contains("//");
}

// Without a callback the answer is to go on. Callers pass a total of -1 when they have not yet
// counted the rows, and heed a false answer only before their first write.
bool Report(const vnRepositoryProgress& progress, long total, long done)
{
    return !progress || progress(total, done);
}

} // namespace

// BEGIN IMMEDIATE on construction; rolls back unless committed.
class vnLocalFigureRepository::Transaction
{
public:
    // BEGIN IMMEDIATE takes the write lock at once, so a lock held by another program shows up
    // here, before any row was changed. Callers must check Begun before they write.
    explicit Transaction(vnLocalFigureRepository& repository)
        : m_repository(repository), m_begun(repository.Exec("BEGIN IMMEDIATE;"))
    {
    }
    ~Transaction()
    {
        // m_done stays false after a failed COMMIT as well. SQLite may leave the transaction open
        // in that case, so it is rolled back here.
        if (m_begun && !m_done)
            m_repository.Exec("ROLLBACK;");
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool Begun() const { return m_begun; }
    bool Commit()
    {
        m_done = m_repository.Exec("COMMIT;");
        return m_done;
    }

private:
    vnLocalFigureRepository& m_repository;
    bool m_begun;
    bool m_done = false;
};

vnLocalFigureRepository::vnLocalFigureRepository(bool disabled, const wxString& path) : m_disabled(disabled)
{
    // A disabled repository counts as open but has no connection. Usable turns its callers away
    // before they could touch m_db.
    if (disabled) {
        m_isOpen = true;
        return;
    }
    m_isOpen = Open(path.empty() ? ConfiguredPath() : path);
}

vnLocalFigureRepository::~vnLocalFigureRepository()
{
    Close();
}

// An absent configuration and an empty entry lead to the same default, a file in the folder of the
// executable.
wxString vnLocalFigureRepository::ConfiguredPath()
{
    if (const wxConfigEx* config = wxConfigEx::Get(false)) {
        const wxString configured = config->Read("/Gallery/Path", wxString());
        if (!configured.empty())
            return configured;
    }
    return GetExecutableFolder() + "FigureGallery.db";
}

// Opens the file, checks its schema and prepares the statements; if one step fails, everything is
// closed again and one message tells why. It runs from the constructor and again from Usable after
// a busy opening, so it sets m_path and m_openBusy anew each time.
bool vnLocalFigureRepository::Open(const wxString& path)
{
    m_path = path;
    m_openBusy = false;
    // Starting from kDamaged sends a failed opening to the default branch below, where found
    // decides between the "could not be found" and "corrupted" messages.
    GallerySchema::CheckResult check = CheckResult::kDamaged;
    bool found = false;
    // Without SQLITE_OPEN_CREATE a missing file is an error; with it SQLite would create an empty
    // gallery at a mistyped path.
    if (sqlite3_open_v2(path.utf8_str().data(), &m_db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        found = true;
        sqlite3_busy_timeout(m_db, static_cast<int>(BusyTimeout().count()));
        // Searches scan the whole figure table: read through a memory map
        // instead of one system call per page.
        sqlite3_exec(m_db, "PRAGMA mmap_size = 268435456;", nullptr, nullptr, nullptr);
        check = GallerySchema::Check(m_db);
    }
    if (check == CheckResult::kOk) {
        // The enumerators of Statement double as indexes into m_statements, so they must run from
        // 0 to kStatementCount - 1 without gaps.
        for (int s = 0; s < kStatementCount; ++s) {
            const int rc = sqlite3_prepare_v2(m_db, StatementText(static_cast<Statement>(s)), -1,
                                              &m_statements[s], nullptr);
            if (rc != SQLITE_OK) {
                // Preparing reads the schema and can therefore meet a lock. That must not be
                // reported as damage, since the gallery can be opened again later.
                check = GallerySchema::IsBusy(rc) ? CheckResult::kBusy : CheckResult::kDamaged;
                break;
            }
        }
    }
    if (check == CheckResult::kOk)
        return true;
    // Also needed when the opening itself failed: SQLite usually hands out a connection even then,
    // and it has to be closed.
    Close();
    switch (check) {
    case CheckResult::kBusy:
        // Opened again by the next operation.
        m_openBusy = true;
        ReportBusy();
        break;
    case CheckResult::kNewerVersion:
        Message(wxString::Format(
            _("This Figure Gallery was made by a newer version of %s and was left unchanged."), ProductName()));
        break;
    default:
        Message(found ? wxString::Format(_("The Figure Gallery of %s has been corrupted: the file %s failed its "
                                           "integrity check and was left unchanged."),
                                         ProductName(), path)
                      : wxString::Format(_("The Figure Gallery of %s could not be found: there is no file %s."),
                                         ProductName(), path));
        break;
    }
    return false;
}

// Takes effect at the next Open; a connection that is already open keeps the timeout it was given.
void vnLocalFigureRepository::SetBusyTimeout(std::chrono::milliseconds timeout)
{
    BusyTimeout() = timeout;
}

vnLocalFigureRepository::Action::Action(vnLocalFigureRepository& repository, bool fresh)
    : m_repository(repository)
{
    // The depth is raised first, whatever fresh says, so that the destructor's decrement matches.
    // Only the outermost action forgets an earlier busy answer; a nested one keeps it, and so does
    // an outermost one that is not fresh.
    if (m_repository.m_actionDepth++ == 0 && fresh) {
        m_repository.m_metBusy = false;
        m_repository.m_busyReported = false;
    }
}

vnLocalFigureRepository::Action::~Action()
{
    --m_repository.m_actionDepth;
}

// Records the lock even when no message is shown, because Usable relies on m_metBusy to end the
// rest of the action without another wait.
void vnLocalFigureRepository::ReportBusy()
{
    m_metBusy = true;
    // One message for the operations of one action; outside actions, a
    // second busy answer soon after the box was closed says nothing new.
    const auto now = std::chrono::steady_clock::now();
    if (m_busyReported && (m_actionDepth > 0 || now - m_busyReportedAt < kBusyMessagePause))
        return;
    Message(_("The Figure Gallery is in use by another program. Please wait a moment and try again."));
    m_busyReported = true;
    // The clock is read again because the message box may have stood open for long; the time in
    // now would let the pause run out while the user was still reading.
    m_busyReportedAt = std::chrono::steady_clock::now();
}

// Looks at the error code of the latest call on the connection, so it must run before any other
// SQLite call. The result is false in every case, which lets callers write "return Fail()". Errors
// other than a lock pass without a message.
bool vnLocalFigureRepository::Fail()
{
    if (m_db != nullptr && GallerySchema::IsBusy(sqlite3_errcode(m_db)))
        ReportBusy();
    return false;
}

void vnLocalFigureRepository::Close()
{
    // Statements go before the connection, because sqlite3_close refuses to close while one is
    // still prepared. Finalizing a null pointer does nothing, so a half-filled array and a second
    // Close are both fine.
    for (sqlite3_stmt*& statement : m_statements) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    if (m_db != nullptr)
        sqlite3_close(m_db);
    m_db = nullptr;
}

// Tells whether the caller may use the connection. When it returns false, the caller returns
// answer instead: true for a disabled repository, whose operations count as done, and false for a
// gallery that cannot be used. Methods that return an id, a count or a path ignore answer and give
// 0 or an empty text.
bool vnLocalFigureRepository::Usable(bool& answer)
{
    answer = m_disabled;
    // Within an action that met the lock, nothing waits for it again.
    if (!m_disabled && m_actionDepth > 0 && m_metBusy)
        return false;
    // A gallery that was in use when it was opened is tried again.
    if (!m_disabled && !m_isOpen && m_openBusy)
        m_isOpen = Open(m_path);
    return !m_disabled && m_isOpen && m_db != nullptr;
}

bool vnLocalFigureRepository::Exec(const char* sql)
{
    return m_db != nullptr && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void vnLocalFigureRepository::Message(const wxString& text) const
{
    vnPrompts::Get().Message(text, _("Message"), wxOK | wxCENTRE, nullptr);
}

// Shows SQLite's text for the latest call on the connection, so it belongs directly after the call
// that failed.
void vnLocalFigureRepository::ShowDatabaseError()
{
    Message(m_db != nullptr ? wxString::FromUTF8(sqlite3_errmsg(m_db)) : wxString());
}

// Appends the direct children of the category to the list. On a read error the rows appended so
// far stay in it, so the list counts only when the result is true.
bool vnLocalFigureRepository::GetSubcategories(vnRepositoryList& list, int categoryId)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    sqlite3_stmt* s = S(kChildCategories);
    ResetOnExit reset(s);
    BindInt(s, "@parentId", categoryId);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        auto category = std::make_unique<vnRepositoryCategory>();
        category->name = ColumnText(s, 0);
        category->id = sqlite3_column_int(s, 1);
        category->fullPath = ColumnText(s, 2);
        list.push_back(std::move(category));
    }
    if (rc != SQLITE_DONE)
        return Fail();
    // No figures are counted here. The value -1, which no count can have, goes to every category
    // in the list, including those that were in it before the call.
    for (vnRepositoryObjectPtr& entry : list)
        if (auto* category = dynamic_cast<vnRepositoryCategory*>(entry.get()))
            category->numFigures = -1;
    return true;
}

bool vnLocalFigureRepository::GetFigures(vnRepositoryList& list, int categoryId)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    {
        sqlite3_stmt* s = S(kCategoryFigures);
        ResetOnExit reset(s);
        BindInt(s, "@categoryId", categoryId);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            auto figure = std::make_unique<vnRepositoryFigure>();
            figure->name = ColumnText(s, 0);
            figure->id = sqlite3_column_int(s, 1);
            figure->header = ColumnText(s, 2);
            figure->footer = ColumnText(s, 3);
            figure->encodedImage = ColumnBytes(s, 4);
            figure->hashCode = ColumnText(s, 5);
            // Only a stored 1 marks a user's figure; NULL reads as 0 and so as not user-created.
            figure->userCreated = sqlite3_column_int(s, 6) == 1;
            list.push_back(std::move(figure));
        }
        if (rc != SQLITE_DONE)
            return Fail();
    }
    // Of figures with one name and one hash code only the last stays; a
    // user's figure sharing its name with another is marked " (local)".
    std::vector<bool> dropped(list.size(), false);
    for (size_t b = 0; b < list.size(); ++b) {
        vnRepositoryFigure* first = AsFigure(list[b].get());
        if (first == nullptr)
            continue;
        for (size_t c = b + 1; c < list.size(); ++c) {
            vnRepositoryFigure* later = AsFigure(list[c].get());
            if (later == nullptr || first->name != later->name)
                continue;
            // Two figures "A" with the same hash lose the earlier one. With different hashes both
            // stay, and when both are the user's, the earlier one becomes "A (local)".
            if (first->hashCode == later->hashCode)
                dropped[b] = true;
            else if (first->userCreated)
                first->name += " (local)";
            else if (later->userCreated)
                later->name += " (local)";
        }
    }
    // Closes the gaps and keeps the order: with flags true, false, false the entries 1 and 2 move
    // to 0 and 1 and the list shrinks to 2. kept never passes i, so no entry still to be looked at
    // is overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (!dropped[i])
            list[kept++] = std::move(list[i]);
    list.resize(kept);
    return true;
}

// Reads one figure with its full picture and clipboard data. The caller's pointer is replaced only
// on success; after a failure it still holds what it held before.
bool vnLocalFigureRepository::GetFigureWithId(std::unique_ptr<vnRepositoryFigure>& figure, int id)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    sqlite3_stmt* s = S(kFigureInFull);
    ResetOnExit reset(s);
    BindInt(s, "@id", id);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) {
        // A lock gets the common busy message; any other outcome, such as an id that does not
        // exist, gets the message below.
        if (GallerySchema::IsBusy(rc))
            return Fail();
        Message("failure in GetFigureWithId");
        return false;
    }
    auto result = std::make_unique<vnRepositoryFigure>();
    result->name = ColumnText(s, 0);
    result->header = ColumnText(s, 1);
    result->footer = ColumnText(s, 2);
    result->image = ColumnPicture(s, 3);
    const void* data = sqlite3_column_blob(s, 4);
    // SQLite's pointer is valid only until the statement is stepped or reset, so it is handed over
    // while the row is current. The size is asked after the blob, for the length that belongs to
    // this pointer.
    result->SetClipboardData(data, data != nullptr ? static_cast<size_t>(sqlite3_column_bytes(s, 4)) : 0);
    result->id = id;
    figure = std::move(result);
    return true;
}

// Finds figures that match at least one of the words, by their own texts or by category name. The
// ids meet in a set, so a figure matched by both "red" and "arrow" appears once. An empty term
// succeeds and adds nothing.
bool vnLocalFigureRepository::Search(vnRepositoryList& list, const wxString& term)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    std::set<int> ids;
    // The '\0' switches off wxSplit's escape character, so a typed backslash stays part of the
    // word. Two blanks in a row give an empty word, which would become the pattern "%%" and match
    // every text.
    for (const wxString& word : wxSplit(term, ' ', '\0')) {
        if (word.empty())
            continue;
        wxString pattern = "%";
        for (const wxUniChar c : word) {
            // These characters have a meaning in a LIKE pattern and are escaped to be taken
            // literally: "50%" becomes "%50\%%". This depends on the statements naming the
            // backslash as their ESCAPE character.
            if (c == '%' || c == '_' || c == '\\')
                pattern << '\\';
            pattern << c;
        }
        pattern << '%';
        for (const Statement statement : {kSearchFigureTexts, kSearchCategoryNames}) {
            sqlite3_stmt* s = S(statement);
            ResetOnExit reset(s);
            BindText(s, "@searchTerm", pattern);
            int rc;
            while ((rc = sqlite3_step(s)) == SQLITE_ROW)
                ids.insert(sqlite3_column_int(s, 0));
            if (rc != SQLITE_DONE)
                return Fail();
        }
    }
    sqlite3_stmt* s = S(kFigureAsSearchResult);
    // A set is sorted, so walking it backwards lists the highest ids first.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        ResetOnExit reset(s);
        BindInt(s, "@id", *id);
        // An id that gives no row now, for instance because another program deleted the figure in
        // between, is left out and does not fail the search.
        if (sqlite3_step(s) != SQLITE_ROW)
            continue;
        auto figure = std::make_unique<vnRepositoryFigure>();
        figure->name = ColumnText(s, 0);
        figure->id = sqlite3_column_int(s, 1);
        figure->header = ColumnText(s, 2);
        figure->footer = ColumnText(s, 3);
        figure->encodedImage = ColumnBytes(s, 4);
        figure->hashCode = ColumnText(s, 5);
        figure->categoryId = sqlite3_column_int(s, 6);
        list.push_back(std::move(figure));
    }
    return true;
}

// Walks down from the category with a stack and adds up the figures of categories without
// children. If category 1 holds 2 and 3, with 4 and 5 figures, the result is 9, whatever 1 holds
// itself; a category without children gives its own count.
int vnLocalFigureRepository::CountFigures(int categoryId)
{
    bool answer;
    if (!Usable(answer))
        return 0;
    // Figures of the leaves only, as the tree is walked; a category met twice
    // (a damaged tree with a cycle) counts once.
    int total = 0;
    std::vector<int> pending{categoryId};
    std::unordered_set<int> seen{categoryId};
    std::vector<int> children;
    while (!pending.empty()) {
        const int id = pending.back();
        pending.pop_back();
        // The children are gathered in full before the walk goes on, because every level uses the
        // same prepared statement, which can stand on only one row at a time.
        children.clear();
        {
            sqlite3_stmt* s = S(kChildCategories);
            ResetOnExit reset(s);
            BindInt(s, "@parentId", id);
            while (sqlite3_step(s) == SQLITE_ROW)
                children.push_back(sqlite3_column_int(s, 1));
        }
        if (!children.empty()) {
            for (const int child : children)
                if (seen.insert(child).second)
                    pending.push_back(child);
            continue;
        }
        sqlite3_stmt* s = S(kCountCategoryFigures);
        ResetOnExit reset(s);
        BindInt(s, "@categoryId", id);
        if (sqlite3_step(s) == SQLITE_ROW)
            total += sqlite3_column_int(s, 0);
    }
    return total;
}

// Inserts the row without looking for a category of that name; CategoryNameExists is the separate
// question for that.
bool vnLocalFigureRepository::AddCategory(const wxString& name, int parentId)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    sqlite3_stmt* s = S(kInsertCategory);
    ResetOnExit reset(s);
    BindText(s, "@name", name);
    BindInt(s, "@parentId", parentId);
    return sqlite3_step(s) == SQLITE_DONE || Fail();
}

bool vnLocalFigureRepository::CategoryNameExists(const wxString& name, int parentId)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    sqlite3_stmt* s = S(kCategoryNameTaken);
    ResetOnExit reset(s);
    BindText(s, "@name", name);
    BindInt(s, "@parentId", parentId);
    return sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) != 0;
}

// Expects the path without a closing slash: "/A/B" is looked up as name "B" in folder "/A/", the
// form in which categories store their place.
bool vnLocalFigureRepository::CategoryExists(const wxString& path)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    wxString folder, name;
    if (!SplitPath(path, folder, name))
        return false;
    sqlite3_stmt* s = S(kCategoryExists);
    ResetOnExit reset(s);
    BindText(s, "@fullPath", folder);
    BindText(s, "@name", name);
    return sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) != 0;
}

// Creates only the last category of the path; its parent must exist already. For "/A/B" the folder
// "/A/" loses its slash and is split again into "/" and "A", which gives the parent's id. A path
// with several new levels therefore has to be added from the outside in.
bool vnLocalFigureRepository::addCategoryWithPath(const wxString& path)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    bool ok = false;
    wxString folder, name;
    if (SplitPath(path, folder, name) && !name.empty()) {
        // -1 stands for a parent that was not found, since 0 is a valid answer: the root, which is
        // the parent of top-level categories.
        int parentId = -1;
        if (folder == "/") {
            parentId = 0;
        } else {
            wxString parentFolder, parentName;
            if (SplitPath(folder.Left(folder.length() - 1), parentFolder, parentName)) {
                sqlite3_stmt* s = S(kCategoryIdByPath);
                ResetOnExit reset(s);
                BindText(s, "@fullPath", parentFolder);
                BindText(s, "@name", parentName);
                if (sqlite3_step(s) == SQLITE_ROW)
                    parentId = sqlite3_column_int(s, 0);
            }
        }
        if (parentId >= 0) {
            sqlite3_stmt* s = S(kInsertCategory);
            ResetOnExit reset(s);
            BindText(s, "@name", name);
            BindInt(s, "@parentId", parentId);
            ok = sqlite3_step(s) == SQLITE_DONE;
        }
    }
    if (!ok)
        Message("failure in addCategoryWithPath");
    return ok;
}

// Stores a figure, creates the categories missing on its path and, if asked, deletes the figure it
// replaces, all in one transaction. The caller's object changes too: its texts are decoded and
// fullPath is filled in, and this remains so when a later step fails.
bool vnLocalFigureRepository::addFigureToRepository(vnRepositoryFigure& figure, int userCreated,
                                                    int replacedFigureId)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    figure.header = DecodeHexEntities(figure.header);
    figure.footer = DecodeHexEntities(figure.footer);
    figure.name = DecodeHexEntities(figure.name);

    // Ends each failure below with exactly one of two messages, the busy one or the general one.
    // It reads the latest error code, so it is called straight after the failing step.
    const auto fail = [this] {
        if (m_db != nullptr && GallerySchema::IsBusy(sqlite3_errcode(m_db)))
            return Fail();
        Message("failure in addFigureToRepository");
        return false;
    };

    // A given fullPath wins over categoryId, which is used only when the path is empty. An unknown
    // or negative id leaves the path empty, and the check below then refuses it.
    wxString path = figure.fullPath;
    if (path.empty() && figure.categoryId == 0) {
        path = "/";
    } else if (path.empty() && figure.categoryId > 0) {
        sqlite3_stmt* s = S(kCategoryPath);
        ResetOnExit reset(s);
        BindInt(s, "@id", figure.categoryId);
        if (sqlite3_step(s) == SQLITE_ROW)
            path = ColumnText(s, 0) + ColumnText(s, 1) + "/";
    }
    if (!IsWellFormedFigurePath(path))
        return fail();
    figure.fullPath = path;

    Transaction transaction(*this);
    if (!transaction.Begun())
        return fail();

    // Every category on the path, outermost first.
    for (size_t slash = path.find('/', 1); slash != wxString::npos; slash = path.find('/', slash + 1)) {
        const wxString part = path.Left(slash);
        if (CategoryExists(part))
            continue;
        if (!addCategoryWithPath(part)) {
            Message("Could not create category for figure to go in :( \"" + part + "\"");
            return fail();
        }
    }

    int categoryId = -1;
    if (path == "/") {
        categoryId = 0;
    } else {
        wxString folder, name;
        // The closing slash is cut off first; otherwise the split of "/A/B/" would give an empty
        // name instead of "/A/" and "B".
        SplitPath(path.Left(path.length() - 1), folder, name);
        sqlite3_stmt* s = S(kCategoryIdByPath);
        ResetOnExit reset(s);
        BindText(s, "@fullPath", folder);
        BindText(s, "@name", name);
        if (sqlite3_step(s) == SQLITE_ROW)
            categoryId = sqlite3_column_int(s, 0);
    }
    if (categoryId < 0) {
        ShowDatabaseError();
        return fail();
    }

    // Half and quarter size pictures, made from the figure's picture.
    std::string small, thumbnail;
    if (figure.image.IsOk()) {
        const wxImage image = figure.image.ConvertToImage();
        const int w = image.GetWidth();
        const int h = image.GetHeight();
        if (w > 0 && h > 0) {
            // A picture of 688 x 585 gives 344 x 292 and 172 x 146. The lower bound of 1 matters
            // for tiny pictures: a width of 3 divided by 4 is 0, which wxImage cannot scale to.
            EncodePngBytes(image.Scale(std::max(1, w / 2), std::max(1, h / 2), wxIMAGE_QUALITY_HIGH), small);
            EncodePngBytes(image.Scale(std::max(1, w / 4), std::max(1, h / 4), wxIMAGE_QUALITY_HIGH),
                           thumbnail);
        }
    }

    sqlite3_stmt* s = S(kInsertFigure);
    ResetOnExit reset(s);
    // A reset keeps the bindings, so the statement may still hold blob pointers from the previous
    // figure whose memory is gone. They are cleared before new ones are set.
    sqlite3_clear_bindings(s);
    BindText(s, "@name", figure.name);
    BindText(s, "@header", figure.header);
    BindText(s, "@footer", figure.footer);
    BindText(s, "@hashCode", figure.hashCode);
    BindText(s, "@fullPath", path);
    BindInt(s, "@categoryId", categoryId);
    BindInt(s, "@userCreated", userCreated);
    // The full picture is stored from the bytes the figure carries, without encoding it again.
    // BindBlob keeps only pointers, so figure, small and thumbnail must outlive the step; reset,
    // declared after them, is destroyed first.
    BindBlob(s, "@imageData", figure.imageBytes.get(),
             figure.imageBytes ? static_cast<size_t>(figure.imageSize) : 0);
    BindBlob(s, "@smallImageData", small.data(), small.size());
    BindBlob(s, "@thumbnailImageData", thumbnail.data(), thumbnail.size());
    const wxCustomDataObject* data = figure.clipboardData.get();
    BindBlob(s, "@clipboardData", data != nullptr ? data->GetData() : nullptr,
             data != nullptr ? data->GetSize() : 0);
    if (sqlite3_step(s) != SQLITE_DONE)
        return fail();
    // An id of 0 means there is nothing to replace. Because insert and delete share the
    // transaction, a failure in either keeps the old figure in the gallery.
    if (replacedFigureId > 0) {
        sqlite3_stmt* d = S(kDeleteFigure);
        ResetOnExit resetDelete(d);
        BindInt(d, "@id", replacedFigureId);
        if (sqlite3_step(d) != SQLITE_DONE)
            return fail();
    }
    if (!transaction.Commit())
        return fail();
    return true;
}

// Changes the name and then rewrites the stored paths below the category. A "/" in the name is
// refused because it separates the levels of a path, and the root, id 0, cannot be renamed. The
// progress callback can stop the work only at this first question.
bool vnLocalFigureRepository::RenameCategory(int categoryId, const wxString& name,
                                             const vnRepositoryProgress& progress)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    if (categoryId <= 0 || name.empty() || name.Contains("/") || !Report(progress, -1, 0))
        return false;
    Transaction transaction(*this);
    if (!transaction.Begun())
        return Fail();
    {
        sqlite3_stmt* s = S(kRenameCategory);
        ResetOnExit reset(s);
        BindText(s, "@name", name);
        BindInt(s, "@id", categoryId);
        // An UPDATE that meets no row still ends with SQLITE_DONE, so the change count is what
        // reveals an unknown id.
        if (sqlite3_step(s) != SQLITE_DONE || sqlite3_changes(m_db) == 0)
            return false;
    }
    // The commit is reached only if all paths were rewritten; otherwise the destructor rolls back
    // the new name as well.
    return RefreshPaths(categoryId, progress) && transaction.Commit();
}

bool vnLocalFigureRepository::RenameFigure(int figureId, const wxString& name)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    sqlite3_stmt* s = S(kRenameFigure);
    ResetOnExit reset(s);
    BindText(s, "@name", name);
    BindInt(s, "@id", figureId);
    if (sqlite3_step(s) != SQLITE_DONE)
        return Fail();
    // No changed row means that no figure has this id, which is answered with false but without a
    // message.
    return sqlite3_changes(m_db) > 0;
}

bool vnLocalFigureRepository::DeleteFigure(int figureId)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    sqlite3_stmt* s = S(kDeleteFigure);
    ResetOnExit reset(s);
    BindInt(s, "@id", figureId);
    if (sqlite3_step(s) != SQLITE_DONE)
        return Fail();
    return sqlite3_changes(m_db) > 0;
}

// The parent 0 is a real answer for a top-level category, so found is what tells it apart from a
// category that does not exist.
int vnLocalFigureRepository::ParentOf(int categoryId, bool& found)
{
    sqlite3_stmt* s = S(kCategoryParent);
    ResetOnExit reset(s);
    BindInt(s, "@id", categoryId);
    found = sqlite3_step(s) == SQLITE_ROW;
    return found ? sqlite3_column_int(s, 0) : 0;
}

// Lists the category and everything below it as pairs of id and parent, level by level. With 2 and
// 3 under 1 and 4 under 2, the order is 1, 2, 3, 4. RefreshPaths depends on a parent coming before
// its children.
bool vnLocalFigureRepository::CollectSubtree(int categoryId, std::vector<std::pair<int, int>>& subtree)
{
    subtree.clear();
    bool found = false;
    const int parent = ParentOf(categoryId, found);
    if (!found)
        return false;
    subtree.emplace_back(categoryId, parent);
    std::unordered_set<int> seen{categoryId};
    sqlite3_stmt* s = S(kChildCategoryIds);
    // The vector grows while it is walked and serves as the queue of the search. That is why it is
    // read by index and the id is copied: emplace_back may move the elements and would invalidate
    // iterators and references.
    for (size_t next = 0; next < subtree.size(); ++next) {
        const int id = subtree[next].first;
        ResetOnExit reset(s);
        BindInt(s, "@parentId", id);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const int child = sqlite3_column_int(s, 0);
            if (seen.insert(child).second)
                subtree.emplace_back(child, id);
        }
        if (rc != SQLITE_DONE)
            return false;
    }
    return true;
}

// With 4 under 2 under 1, asking for 4 within 1 goes 4, 2, 1 and answers true. A category counts
// as inside itself, while the root 0 ends the walk and is never found.
bool vnLocalFigureRepository::IsInSubtree(int categoryId, int rootId)
{
    // Up the parent links from categoryId; a damaged tree's cycle ends the walk.
    std::unordered_set<int> seen;
    for (int id = categoryId; id != 0 && seen.insert(id).second;) {
        if (id == rootId)
            return true;
        bool found = false;
        id = ParentOf(id, found);
        if (!found)
            return false;
    }
    return false;
}

// Everything lies within the root, so ancestor 0 needs no look at the gallery. A disabled
// repository answers false here, unlike in most other operations.
bool vnLocalFigureRepository::IsCategoryWithin(int categoryId, int ancestorId)
{
    bool answer;
    if (!Usable(answer) || ancestorId == 0)
        return ancestorId == 0 && !m_disabled;
    return IsInSubtree(categoryId, ancestorId);
}

// Recomputes the paths of a category and all it holds from names and parent links. It must run
// inside the caller's transaction and after the name or parent was changed, since it reads the new
// values. If "A" was moved under "X", A gets "/X/", its child "B" gets "/X/A/", and the figures in
// B get "/X/A/B/".
bool vnLocalFigureRepository::RefreshPaths(int categoryId, const vnRepositoryProgress& progress)
{
    std::vector<std::pair<int, int>> subtree;
    if (!CollectSubtree(categoryId, subtree))
        return false;
    // The path each category gives what it holds: its fullPath, name and "/".
    std::unordered_map<int, wxString> inner;
    const int rootParent = subtree.front().second;
    wxString rootFolder = "/";
    if (rootParent != 0) {
        const wxString parentPath = GetCategoryPath(rootParent);
        // GetCategoryPath gives at least a slash and a name for an existing category, so an empty
        // text means that the parent could not be read.
        if (parentPath.empty())
            return false;
        rootFolder = parentPath + "/";
    }
    const long total = static_cast<long>(subtree.size());
    long done = 0;
    for (const auto& [id, parent] : subtree) {
        // The parent's entry is already in the map because CollectSubtree lists parents first;
        // otherwise inner[parent] would create an empty path.
        const wxString folder = id == categoryId ? rootFolder : inner[parent];
        wxString name;
        {
            sqlite3_stmt* s = S(kCategoryPath);
            ResetOnExit reset(s);
            BindInt(s, "@id", id);
            if (sqlite3_step(s) != SQLITE_ROW)
                return false;
            name = ColumnText(s, 1);
        }
        const wxString own = folder + name + "/";
        inner[id] = own;
        {
            sqlite3_stmt* s = S(kSetCategoryPath);
            ResetOnExit reset(s);
            BindText(s, "@fullPath", folder);
            BindInt(s, "@id", id);
            if (sqlite3_step(s) != SQLITE_DONE)
                return false;
        }
        {
            sqlite3_stmt* s = S(kSetFigurePaths);
            ResetOnExit reset(s);
            BindText(s, "@fullPath", own);
            BindInt(s, "@categoryId", id);
            if (sqlite3_step(s) != SQLITE_DONE)
                return false;
        }
        if (++done % kProgressRows == 0 || done == total)
            Report(progress, total, done); // past the first write: the answer no longer stops anything
    }
    return true;
}

// Deletes the category, everything below it and the figures in all of these. The rows are
// collected after the transaction has begun, so no other program can add one between collecting
// and deleting.
bool vnLocalFigureRepository::DeleteCategory(int categoryId, const vnRepositoryProgress& progress)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    if (categoryId == 0)
        return false;
    Transaction transaction(*this);
    if (!transaction.Begun())
        return Fail();
    std::vector<std::pair<int, int>> subtree;
    if (!CollectSubtree(categoryId, subtree))
        return false;
    std::vector<int> figures;
    {
        sqlite3_stmt* s = S(kCategoryFigureIds);
        for (const auto& entry : subtree) {
            ResetOnExit reset(s);
            BindInt(s, "@categoryId", entry.first);
            int rc;
            while ((rc = sqlite3_step(s)) == SQLITE_ROW)
                figures.push_back(sqlite3_column_int(s, 0));
            if (rc != SQLITE_DONE)
                return false;
        }
    }
    const long total = static_cast<long>(subtree.size() + figures.size());
    // With the rows counted, this is the last point at which the callback can stop the deletion;
    // later reports only show progress. Three categories with ten figures give a total of 13.
    if (!Report(progress, total, 0))
        return false;
    long done = 0;
    // Serves both loops below, so done runs on from the categories into the figures and reaches
    // total at the last row.
    const auto deleteRow = [&](Statement statement, int id) {
        sqlite3_stmt* s = S(statement);
        ResetOnExit reset(s);
        BindInt(s, "@id", id);
        if (sqlite3_step(s) != SQLITE_DONE)
            return false;
        if (++done % kProgressRows == 0 || done == total)
            Report(progress, total, done);
        return true;
    };
    for (const auto& entry : subtree)
        if (!deleteRow(kDeleteCategory, entry.first))
            return false;
    for (const int id : figures)
        if (!deleteRow(kDeleteFigure, id))
            return false;
    return transaction.Commit();
}

// Only remembers the id; nothing in the gallery changes until Paste. The root cannot be cut, and 0
// is also the mark for "nothing cut".
bool vnLocalFigureRepository::CutCategory(int categoryId)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    if (categoryId == 0)
        return false;
    m_cutCategory = categoryId;
    return true;
}

bool vnLocalFigureRepository::CutFigure(int figureId)
{
    bool answer;
    if (!Usable(answer))
        return answer;
    if (figureId == 0)
        return false;
    m_cutFigure = figureId;
    return true;
}

// Moves what was cut into the target category. A cut category comes first; a cut figure is moved
// only when no category was cut.
bool vnLocalFigureRepository::Paste(int targetCategoryId, const vnRepositoryProgress& progress)
{
    bool answer;
    if (!Usable(answer)) {
        m_cutCategory = m_cutFigure = 0;
        return answer;
    }
    const int cutCategory = m_cutCategory;
    const int cutFigure = m_cutFigure;
    // Both marks are cleared before the checks, so a cut serves for one attempt and a refused
    // paste does not leave it pending.
    m_cutCategory = m_cutFigure = 0;
    // The root has no row to look up and counts as found. For other targets ParentOf is called
    // just for its found result.
    bool targetFound = targetCategoryId == 0;
    if (!targetFound)
        ParentOf(targetCategoryId, targetFound);
    if (!targetFound)
        return false;

    if (cutCategory != 0) {
        // A category never moves into itself or below itself.
        if (IsInSubtree(targetCategoryId, cutCategory) || !Report(progress, -1, 0))
            return false;
        Transaction transaction(*this);
        if (!transaction.Begun())
            return Fail();
        {
            sqlite3_stmt* s = S(kMoveCategory);
            ResetOnExit reset(s);
            BindInt(s, "@parentId", targetCategoryId);
            BindInt(s, "@id", cutCategory);
            if (sqlite3_step(s) != SQLITE_DONE || sqlite3_changes(m_db) == 0)
                return false;
        }
        return RefreshPaths(cutCategory, progress) && transaction.Commit();
    }
    if (cutFigure != 0) {
        // A single statement is atomic by itself, so no Transaction is needed here.
        sqlite3_stmt* s = S(kMoveFigure);
        ResetOnExit reset(s);
        BindInt(s, "@categoryId", targetCategoryId);
        BindInt(s, "@id", cutFigure);
        if (sqlite3_step(s) != SQLITE_DONE)
            return Fail();
        return sqlite3_changes(m_db) > 0;
    }
    return false;
}

wxString vnLocalFigureRepository::GetCategoryPath(int categoryId)
{
    bool answer;
    if (!Usable(answer))
        return wxString();
    sqlite3_stmt* s = S(kCategoryPath);
    ResetOnExit reset(s);
    BindInt(s, "@id", categoryId);
    if (sqlite3_step(s) != SQLITE_ROW)
        return wxString();
    // The stored folder already ends with a slash: "/A/" and "B" give "/A/B". Callers that need
    // the path of the category's contents add the closing slash themselves.
    return ColumnText(s, 0) + ColumnText(s, 1);
}

// Returns 0 when no such figure exists and also when the search fails, but only a failure goes
// through Fail. The 0 fits addFigureToRepository, which takes it as "replace nothing".
int vnLocalFigureRepository::FindFigureId(const wxString& name, int categoryId, bool userCreated)
{
    bool answer;
    if (!Usable(answer))
        return 0;
    sqlite3_stmt* s = S(kFindFigureByName);
    ResetOnExit reset(s);
    BindText(s, "@name", name);
    BindInt(s, "@categoryId", categoryId);
    BindInt(s, "@userCreated", userCreated ? 1 : 0);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW)
        return sqlite3_column_int(s, 0);
    if (rc != SQLITE_DONE)
        Fail();
    return 0;
}

// Exchanges the prepared statement behind CountFigures, so later counts on this connection use the
// other query.
void vnLocalFigureRepository::CountAllFigures()
{
    bool answer;
    if (!Usable(answer))
        return;
    sqlite3_stmt* replacement = nullptr;
    // The new statement is prepared before the old one is given up, so a failure leaves counting
    // as it was.
    if (sqlite3_prepare_v2(m_db, kCountAllCategoryFigures, -1, &replacement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(replacement);
        return;
    }
    // The slot owns its statement: the old one is finalized here, and Close later finalizes the
    // replacement along with the others.
    sqlite3_finalize(m_statements[kCountCategoryFigures]);
    m_statements[kCountCategoryFigures] = replacement;
}
