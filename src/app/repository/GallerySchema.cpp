/*
 * Keeps the SQL of the figure gallery in one table and judges whether an open database fits it.
 * Check goes from the version over SQLite's own check to preparing each text of the table, and
 * stops at the first step that fails. StatementText hands out the same texts, so what Check has
 * prepared is what callers get. The table is indexed by the Statement enumeration, so a new text
 * has to stand at the position of its enumerator.
 */
#include "repository/GallerySchema.h"

#include <cstring>
#include <string>

namespace GallerySchema {

namespace {

// Values are always bound, never spliced; names are compared with "=" and
// COLLATE NOCASE, and search patterns escape their wildcards with "\".
const char* const kTexts[kStatementCount] = {
    "INSERT INTO figures "
    "(name,categoryId,header,footer,imageData,thumbnailImageData,smallImageData,figureData,"
    "clipboardData,hashCode,lastUpdated,fullPath,userCreated) VALUES (@name,@categoryId,@header,@footer,"
    "@imageData,@thumbnailImageData,@smallImageData,@figureData,@clipboardData,@hashCode,@lastUpdated,@"
    "fullPath,"
    "@userCreated);",
    "INSERT INTO categories (name,parentId,fullPath) VALUES (@name,@parentId,(CASE WHEN @parentId = 0 THEN "
    "'/' "
    "ELSE (SELECT tbl2.fullPath || tbl2.name || '/' FROM categories as tbl2 WHERE tbl2.id = @parentId) "
    "END));",
    "SELECT name,id,fullPath FROM categories WHERE parentID = @parentId;",
    "SELECT name,id,header,footer,thumbnailImageData,hashCode,userCreated FROM figures WHERE categoryId = "
    "@categoryId;",
    "SELECT name,header,footer,imageData,clipboardData FROM figures WHERE id = @id;",
    "SELECT COUNT(*) FROM categories WHERE fullPath = @fullPath AND name = @name;",
    "SELECT COUNT(id) FROM categories WHERE name = @name COLLATE NOCASE AND parentId = @parentId;",
    "SELECT id FROM categories WHERE fullPath = @fullPath AND name = @name;",
    "SELECT COUNT(*) as numFigures FROM figures WHERE categoryId = @categoryId AND userCreated = 1;",
    "SELECT fullPath,name FROM categories WHERE id = @id;",
    "DELETE FROM categories WHERE id = @id;",
    "UPDATE categories SET parentId = @parentId WHERE id = @id;",
    "UPDATE categories SET name = @name WHERE id = @id;",
    "DELETE FROM figures WHERE id = @id;",
    "SELECT id FROM categories WHERE parentId = @parentId;",
    "SELECT id FROM figures WHERE categoryId = @categoryId;",
    "UPDATE figures SET name = @name WHERE id = @id;",
    "UPDATE figures SET categoryId = @categoryId WHERE id = @id;",
    "UPDATE categories SET fullPath = ( CASE WHEN categories.parentId != 0 THEN ( SELECT fullPath || name || "
    "'/' "
    "FROM categories as tbl2 WHERE tbl2.id = categories.parentId ) ELSE '/' END );",
    "UPDATE figures SET fullPath = ( CASE WHEN figures.categoryId != 0 THEN ( SELECT fullPath || name || '/' "
    "FROM "
    "categories as tbl2 WHERE tbl2.id = figures.categoryId ) ELSE '/' END );",
    "SELECT A.id FROM figures as A WHERE A.name LIKE @searchTerm ESCAPE '\\' OR A.header LIKE @searchTerm "
    "ESCAPE '\\' OR A.footer LIKE @searchTerm ESCAPE '\\'",
    "SELECT A.id FROM figures as A,categories as B WHERE (A.categoryId = B.id AND B.name LIKE @searchTerm "
    "ESCAPE '\\')",
    "SELECT name,id,header,footer,thumbnailImageData,hashCode,categoryId FROM figures WHERE id = @id;",
    "SELECT id FROM figures WHERE name = @name COLLATE NOCASE AND categoryId = @categoryId AND userCreated = "
    "@userCreated",
    "UPDATE categories SET fullPath = @fullPath WHERE id = @id;",
    "UPDATE figures SET fullPath = @fullPath WHERE categoryId = @categoryId;",
    "SELECT parentId FROM categories WHERE id = @id;",
};

// The first column of the statement's first row; answers SQLite's result
// code (SQLITE_ROW when a row was read).
int ReadInt(sqlite3* db, const char* sql, int& value, std::string* text)
{
    // Stays null when the prepare fails; finalizing a null statement does nothing, so a single
    // exit serves every path.
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            value = sqlite3_column_int(statement, 0);
            if (text != nullptr) {
                // SQLite owns this text only until the statement is finalized, hence the copy. A
                // NULL column gives an empty string.
                const unsigned char* t = sqlite3_column_text(statement, 0);
                *text = t != nullptr ? reinterpret_cast<const char*>(t) : "";
            }
        }
    }
    sqlite3_finalize(statement);
    // A statement that yields no row answers SQLITE_DONE, which Check treats as a failure.
    return rc;
}

} // namespace

// Not an entry of the table, so Check does not prepare it.
const char* const kCountAllCategoryFigures =
    "SELECT COUNT(*) as numFigures FROM figures WHERE categoryId = @categoryId";

const char* StatementText(Statement statement)
{
    // An index outside the table, kStatementCount included, gives an empty text and not a null
    // pointer.
    return statement >= 0 && statement < kStatementCount ? kTexts[statement] : "";
}

bool IsBusy(int resultCode)
{
    // Extended result codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

CheckResult Check(sqlite3* db)
{
    // A step that fails because another connection holds the file says
    // nothing about the file.
    const auto failed = [](int rc) { return IsBusy(rc) ? CheckResult::kBusy : CheckResult::kDamaged; };
    int version = 0;
    int rc = ReadInt(db, "PRAGMA user_version;", version, nullptr);
    if (rc != SQLITE_ROW)
        return failed(rc);
    // Tested before the statements are prepared, so that a newer layout is reported as newer and
    // not as damaged when a text no longer matches it.
    if (version > kNewestVersion)
        return CheckResult::kNewerVersion;
    if (version < 0)
        return CheckResult::kDamaged;
    std::string verdict;
    int ignored = 0;
    // The argument 1 stops the check at the first problem. The row then holds "ok" or a
    // description, so the text decides and the integer is of no use.
    rc = ReadInt(db, "PRAGMA quick_check(1);", ignored, &verdict);
    if (rc != SQLITE_ROW)
        return failed(rc);
    if (verdict != "ok")
        return CheckResult::kDamaged;
    // Preparing compiles a text against the file's tables without running it, so a missing table
    // or column shows up here while nothing is changed.
    for (int s = 0; s < kStatementCount; ++s) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(db, kTexts[s], -1, &statement, nullptr);
        // Finalized before the result is looked at, so the early return leaves no statement open;
        // rc still holds the answer of the prepare.
        sqlite3_finalize(statement);
        if (rc != SQLITE_OK)
            return failed(rc);
    }
    return CheckResult::kOk;
}

} // namespace GallerySchema
