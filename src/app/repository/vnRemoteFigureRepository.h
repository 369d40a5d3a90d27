#pragma once
// The online figure service as a repository: categories, figure lists,
// searches and single figures over HTTP, with the replies merged into the list
// the import dialog also gives the local gallery. Every request waits for its
// reply, the program answering meanwhile; a reply that is not the service's
// XML counts as a failed request. While switched off (skerryEnabled false) every
// operation answers true and sends nothing.

#include "repository/vnRepositoryObject.h"
#include "repository/vnRepositoryXMLParser.h"

#include <memory>
#include <string>

class vnRepositoryHTTPConnection;
class wxGauge;

class vnRemoteFigureRepository : public vnAbstractFigureRepository
{
public:
    vnRemoteFigureRepository();
    ~vnRemoteFigureRepository() override;

    bool GetSubcategories(vnRepositoryList& list, int categoryId) override;
    // Adds the service's figures of the category that the list lacks; a
    // figure of the same name that the user did not make is replaced.
    bool GetFigures(vnRepositoryList& list, int categoryId) override;
    // id is the service's id of the figure.
    bool GetFigureWithId(std::unique_ptr<vnRepositoryFigure>& figure, int id) override;
    bool Search(vnRepositoryList& list, const wxString& term) override;

    virtual bool TestConnection();
    virtual bool GetCategoryList(vnRepositoryList& list);
    // Reads a category-list reply into list (which it replaces).
    virtual bool Fetch(vnRepositoryList& list, vnRepositoryHTTPConnection& connection, const wxString& path);
    // Reads a figure-list reply and merges it into list.
    virtual bool FetchAndMerge(vnRepositoryList& list, vnRepositoryHTTPConnection& connection,
                               const wxString& path);

    // The "hashes" form field: a condition that leaves out the figures the
    // list holds. Only hash codes of 1-64 hexadecimal digits take part.
    static wxString HashesCondition(const vnRepositoryList& list, bool search);
    // The search path: the Base64 of the text's UTF-8 bytes, "+" and "/"
    // percent-encoded.
    static wxString SearchPath(const wxString& term);

    // Whether the user gave up the last request while it waited.
    bool cancelled = false;
    // The dialog's gauge (range 100); not owned, may be null.
    wxGauge* progressGauge = nullptr;
    bool skerryEnabled = false;
    vnRepositoryXMLParser parser;

private:
    // A connection to the service with "Content-Type: text/xml"; null when
    // it could not be made.
    std::unique_ptr<vnRepositoryHTTPConnection> Connect();
    bool ReadReply(vnRepositoryHTTPConnection& connection, const wxString& path, std::string& reply);
};
