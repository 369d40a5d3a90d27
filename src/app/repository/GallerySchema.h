#pragma once
// The layout of the local figure gallery (tables `figures` and `categories`)
// and the check a gallery file passes before the program uses it: a known
// user_version, SQLite's quick check, and every statement of the program
// preparing against it. The check never writes to the file.

#include <sqlite3.h>

#include <cstddef>

namespace GallerySchema {

// user_version 0 is the original layout; 1 is what scripts/make-gallery.py makes.
constexpr int kNewestVersion = 1;

// The statements, in the order in which they are prepared.
enum Statement : int {
    kInsertFigure,
    kInsertCategory,
    kChildCategories,
    kCategoryFigures,
    kFigureInFull,
    kCategoryExists,
    kCategoryNameTaken,
    kCategoryIdByPath,
    kCountCategoryFigures,
    kCategoryPath,
    kDeleteCategory,
    kMoveCategory,
    kRenameCategory,
    kDeleteFigure,
    kChildCategoryIds,
    kCategoryFigureIds,
    kRenameFigure,
    kMoveFigure,
    kRefreshCategoryPaths,
    kRefreshFigurePaths,
    kSearchFigureTexts,
    kSearchCategoryNames,
    kFigureAsSearchResult,
    kFindFigureByName,
    // Beyond the original 24: the path refresh of one category and of the
    // figures it holds, which moves and renames run down the changed subtree.
    kSetCategoryPath,
    kSetFigurePaths,
    kCategoryParent,
    kStatementCount
};

// The SQL text of a statement.
const char* StatementText(Statement statement);
// The count statement that counts every figure, not only the user's.
extern const char* const kCountAllCategoryFigures;

// kBusy: another connection holds a lock that outlasted the busy timeout; the
// file itself may be sound.
enum class CheckResult { kOk, kNewerVersion, kDamaged, kBusy };

// Whether an SQLite result code means that another connection holds the file.
bool IsBusy(int resultCode);

// Checks an open connection without writing: version, quick check, and that
// every statement prepares.
CheckResult Check(sqlite3* db);

} // namespace GallerySchema
