/*
 * Queries a web service for categories and figures over HTTP. While skerryEnabled is off, the
 * queries answer true and leave the caller's list or pointer as it was. Otherwise a query opens
 * its own connection through Connect, reads the whole answer through ReadReply and has the shared
 * parser member turn it into objects, which are then moved out to the caller. Category queries
 * replace the list, whereas figure lists and searches merge into what it already holds. The
 * cancelled member reflects the latest connection or read, so look at it before starting another
 * query.
 */
#include "repository/vnRemoteFigureRepository.h"

#include "repository/vnRepositoryHTTPConnection.h"
#include "encoding/Base64.h"
#include "encoding/TextEncoding.h"

#include <wx/gauge.h>

namespace {

const wxString kAccessPath = "/skerryAccess.php?mode=";

// Accepts 1 to 64 hexadecimal digits in either case. HashesCondition puts the code between double
// quotes, so a quote or space in it must fail here.
bool IsHashCode(const wxString& code)
{
    if (code.empty() || code.length() > 64)
        return false;
    for (const wxUniChar c : code) {
        const auto v = c.GetValue();
        if (!((v >= '0' && v <= '9') || (v >= 'a' && v <= 'f') || (v >= 'A' && v <= 'F')))
            return false;
    }
    return true;
}

// The cast makes a negative id wrap: -1 is written as 4294967295.
wxString Decimal(int id)
{
    return wxString::Format("%u", static_cast<unsigned>(id));
}

void DecodeTexts(vnRepositoryFigure& figure)
{
    figure.header = vnAbstractFigureRepository::DecodeHexEntities(figure.header);
    figure.footer = vnAbstractFigureRepository::DecodeHexEntities(figure.footer);
    figure.name = vnAbstractFigureRepository::DecodeHexEntities(figure.name);
}

} // namespace

vnRemoteFigureRepository::vnRemoteFigureRepository() = default;
vnRemoteFigureRepository::~vnRemoteFigureRepository() = default;

// Returns null when no connection was made; cancelled then tells a stop from a failure. It is
// cleared first so that a stop during an earlier query does not linger.
std::unique_ptr<vnRepositoryHTTPConnection> vnRemoteFigureRepository::Connect()
{
    cancelled = false;
    auto connection = std::make_unique<vnRepositoryHTTPConnection>();
    connection->useSkerryHost = true;
    connection->SetContentType("text/xml");
    if (!connection->ConnectToService(true)) {
        cancelled = connection->WasStopped();
        return nullptr;
    }
    return connection;
}

// True does not promise content: a reply that is not UTF-8 is emptied while the transfer still
// counts as good, so callers test for an empty reply as well. The gauge goes to 100 on failure
// too.
bool vnRemoteFigureRepository::ReadReply(vnRepositoryHTTPConnection& connection, const wxString& path,
                                         std::string& reply)
{
    reply.clear();
    const bool read = connection.ReadReplyBytes(reply, path, progressGauge);
    cancelled = connection.WasStopped();
    // A reply that is not UTF-8 reads as no reply.
    if (!IsUtf8(reply))
        reply.clear();
    if (progressGauge != nullptr)
        progressGauge->SetValue(100);
    return read && connection.GetError() == wxPROTO_NOERR;
}

// Adds one exclusion per figure that has a usable hash code; categories and other codes are
// skipped. With the single code ab12 and search false the result is: AND hashCode != "ab12". A
// list without such figures gives an empty string.
wxString vnRemoteFigureRepository::HashesCondition(const vnRepositoryList& list, bool search)
{
    const wxString column = search ? " A.hashCode != \"" : " hashCode != \"";
    wxString condition;
    for (const vnRepositoryObjectPtr& entry : list) {
        const vnRepositoryFigure* figure = AsFigure(entry.get());
        if (figure == nullptr || !IsHashCode(figure->hashCode))
            continue;
        condition << " AND " << column << figure->hashCode << '"';
    }
    return condition;
}

// Base64 text can contain "+" and "/", which have meanings of their own in a URL; an unescaped "+"
// is commonly read as a space. A result of "a+b/" is sent as "a%2Bb%2F".
wxString vnRemoteFigureRepository::SearchPath(const wxString& term)
{
    wxString query(Base64EncodeString(term.ToStdWstring()));
    query.Replace("+", "%2B");
    query.Replace("/", "%2F");
    return "/skerrySearch.php?q=" + query;
}

bool vnRemoteFigureRepository::GetSubcategories(vnRepositoryList& list, int categoryId)
{
    if (!skerryEnabled)
        return true;
    auto connection = Connect();
    return connection &&
           Fetch(list, *connection, kAccessPath + "categoryList&categoryId=" + Decimal(categoryId));
}

// Sends the same request as GetSubcategories but leaves the categoryId value empty.
bool vnRemoteFigureRepository::GetCategoryList(vnRepositoryList& list)
{
    if (!skerryEnabled)
        return true;
    auto connection = Connect();
    return connection && Fetch(list, *connection, kAccessPath + "categoryList&categoryId=");
}

bool vnRemoteFigureRepository::GetFigures(vnRepositoryList& list, int categoryId)
{
    if (!skerryEnabled)
        return true;
    auto connection = Connect();
    if (!connection)
        return false;
    connection->SetFormContentType();
    // The condition is built from the list as it stands before the merge, and must be added before
    // FetchAndMerge sends the request.
    connection->AddFormField("hashes", HashesCondition(list, false));
    return FetchAndMerge(list, *connection, kAccessPath + "figureList&categoryId=" + Decimal(categoryId));
}

bool vnRemoteFigureRepository::Search(vnRepositoryList& list, const wxString& term)
{
    if (!skerryEnabled)
        return true;
    auto connection = Connect();
    if (!connection)
        return false;
    connection->SetFormContentType();
    connection->AddFormField("hashes", HashesCondition(list, true));
    return FetchAndMerge(list, *connection, SearchPath(term));
}

// On failure the caller's figure keeps its old value. Only the first figure of the reply is used.
bool vnRemoteFigureRepository::GetFigureWithId(std::unique_ptr<vnRepositoryFigure>& figure, int id)
{
    if (!skerryEnabled)
        return true;
    auto connection = Connect();
    if (!connection)
        return false;
    std::string reply;
    ReadReply(*connection, kAccessPath + "figureData&figureId=" + Decimal(id), reply);
    connection->Close();
    if (reply.empty() || !parser.Parse(reply, 1, 0))
        return false;
    if (parser.figures.empty() || !parser.figures.front())
        return false;
    std::unique_ptr<vnRepositoryFigure> first = std::move(parser.figures.front());
    parser.figures.clear();
    DecodeTexts(*first);
    figure = std::move(first);
    return true;
}

bool vnRemoteFigureRepository::TestConnection()
{
    if (!skerryEnabled)
        return true;
    auto connection = Connect();
    if (!connection)
        return false;
    std::string reply;
    const bool read = ReadReply(*connection, kAccessPath + "test", reply);
    connection->Close();
    return read && !reply.empty();
}

// The list is cleared only after the reply has parsed, so a failed fetch keeps the old entries.
bool vnRemoteFigureRepository::Fetch(vnRepositoryList& list, vnRepositoryHTTPConnection& connection,
                                     const wxString& path)
{
    if (!skerryEnabled)
        return true;
    std::string reply;
    ReadReply(connection, path, reply);
    connection.Close();
    if (reply.empty() || !parser.Parse(reply, 0, 0))
        return false;
    list.clear();
    for (auto& category : parser.categories)
        list.push_back(std::move(category));
    // Moving the entries out leaves their emptied slots in the parser, so they are dropped here.
    parser.categories.clear();
    return true;
}

// Unlike Fetch, this gives up when the transfer reports an error, even if some bytes arrived. The
// list changes only after a successful parse.
bool vnRemoteFigureRepository::FetchAndMerge(vnRepositoryList& list, vnRepositoryHTTPConnection& connection,
                                             const wxString& path)
{
    if (!skerryEnabled)
        return true;
    std::string reply;
    if (!ReadReply(connection, path, reply))
        return false;
    connection.Close();
    if (reply.empty() || !parser.Parse(reply, 1, 0))
        return false;
    std::vector<std::unique_ptr<vnRepositoryFigure>> received = std::move(parser.figures);
    parser.figures.clear();

    // Merge by name with the entries the list held before.
    const size_t held = list.size();
    for (std::unique_ptr<vnRepositoryFigure>& incoming : received) {
        // The bound held keeps the search to the earlier entries. Replacing an entry empties
        // incoming, which ends this loop. A user's own figure is kept and renamed instead, "Kite"
        // becoming "Kite (local)", and incoming stays for the second pass.
        for (size_t i = 0; i < held && incoming; ++i) {
            vnRepositoryFigure* present = AsFigure(list[i].get());
            if (present == nullptr || present->name != incoming->name)
                continue;
            if (present->userCreated)
                present->name += " (local)";
            else
                list[i] = std::move(incoming); // releases the entry it replaces
        }
    }
    // Appends what replaced nothing; a null pointer marks a figure already moved into the list.
    for (std::unique_ptr<vnRepositoryFigure>& incoming : received) {
        if (!incoming)
            continue;
        DecodeTexts(*incoming);
        list.push_back(std::move(incoming));
    }
    return true;
}
