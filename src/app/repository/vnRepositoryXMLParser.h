#pragma once
// Reads the online figure service's XML replies into repository entries: a
// category list ("categories" of "category"), a figure list ("figures" of
// "figure") or one figure in full ("figureDetail"). Each element handler works
// on the last entry of the list it fills. The lists persist from one reply to
// the next until a "categories", "figures" or "figureDetail" element clears
// them; whoever moves an entry out of a list owns it.

#include "repository/vnRepositoryObject.h"
#include "xml/vnXMLParser.h"

#include <memory>
#include <string>
#include <vector>

class vnRepositoryXMLParser : public vnXMLParser
{
public:
    // Replies never nest deeper than a few elements.
    static constexpr std::size_t kMaxReplyDepth = 64;

    vnRepositoryXMLParser();

    // listKind: 0 the category list, 1 the figure list receive the shared
    // elements; idTarget: 0 an "id" goes to remoteId, 1 to id. True when the
    // XML read without error; the lists hold what was read either way.
    bool Parse(const wxString& text, int listKind, int idTarget);
    // The same for a reply's UTF-8 bytes, read in place: long pictures and
    // figure data are decoded as they arrive, so that the parse holds little
    // more than their decoded bytes beside the reply.
    bool Parse(const std::string& utf8, int listKind, int idTarget);
    // UTF-8 text, e.g. a literal.
    bool Parse(const char* utf8, int listKind, int idTarget)
    {
        return Parse(std::string(utf8), listKind, idTarget);
    }

    std::vector<std::unique_ptr<vnRepositoryCategory>> categories;
    std::vector<std::unique_ptr<vnRepositoryFigure>> figures;

    // An attribute that is wholly an unsigned decimal number within int; false otherwise.
    static bool ReadNumber(const std::wstring& text, int& value);

private:
    class Handler;
    class CategoriesTagHandler;
    class CategoryTagHandler;
    class NameTagHandler;
    class DescriptionTagHandler;
    class ImageTagHandler;
    class SubcategoryTagHandler;
    class FigureTagHandler;
    class HeaderTagHandler;
    class FooterTagHandler;
    class FigureDetailTagHandler;
    class FigureDataTagHandler;
    class FullPathTagHandler;
    class HashCodeTagHandler;

    // The last entry of the list listKind chooses; null when it is empty.
    vnRepositoryObject* LastChosen() const;
    vnRepositoryCategory* LastCategory() const
    {
        return categories.empty() ? nullptr : categories.back().get();
    }
    vnRepositoryFigure* LastFigure() const { return figures.empty() ? nullptr : figures.back().get(); }
    void RegisterHandlers();
    void Prepare(int listKind, int idTarget);

    bool handlersRegistered = false;
    int listKind = 0;
    int idTarget = 0;
};
