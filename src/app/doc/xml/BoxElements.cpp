// Text boxes, pictures, plot boxes and table boxes in document XML. The boxes
// are made at their start tag from the rectangle; their text, image, results
// and styles arrive at the end tag. A picture travels as its store key and
// source file name, and in saved files also as its Base64 bytes.

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include <wx/filename.h>

#include "doc/items/vnPicture.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/items/vnText.h"
#include "doc/output/vnVisualOutputData.h"
#include "doc/vnDoc.h"
#include "doc/vnImageManager.h"
#include "doc/vnVariableContainer.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "draw/RealRect.h"
#include "engine/GeometryEngine.h"
#include "expr/core/SymExpression.h"
#include "geom/SymVector.h"
#include "wxext/wxXmlOutputStream.h"

namespace {

// Reads and writes the four kinds of box. On reading, a start tag adds the box to the document and
// registers it, so that child elements such as display properties reach it, and the end tag fills
// in what came later. Plot layers and table columns leave only result names with the parser, which
// the end tag looks up in the document; column and row sizes pass through one TableSizes shared by
// three handlers. On writing, pass 0 marks the boxes, pass 14 writes texts and pictures and pass
// 15 plots and tables.
constexpr int kLabelsPass = 14;
// Plots and tables refer to a variable and to results by name, and the reader looks these up in
// the document as it goes. They must therefore stand after the elements that define them.
constexpr int kPlotsPass = 15;
// More rows than a table box is read with; the writer walks every row.
constexpr int kMaxTableRows = 100000;

// ParseDouble leaves its target alone when the text is no number, so the fallback placed there
// first is what comes back. With a fallback of 1, "2.5" gives 2.5, while an empty text or "abc"
// gives 1.
double Number(const std::wstring& text, double fallback = 0)
{
    double value = fallback;
    vnDocXmlParser::vnDocXmlHandler::ParseDouble(text, value);
    return value;
}

// The corner goes through ParsePoint and is taken apart again into plain doubles. A missing or
// unreadable width or height becomes 0; negative sizes are passed on as they are.
RealRect ReadRectangle(vnXMLHandler::AttributeMap& attributes)
{
    const s_point corner = vnDocXmlParser::vnDocXmlHandler::ParsePoint(
        vnXMLHandler::GetAttribute(attributes, L"x"), vnXMLHandler::GetAttribute(attributes, L"y"));
    return RealRect(corner.x.x, corner.y.x, Number(vnXMLHandler::GetAttribute(attributes, L"width")),
                    Number(vnXMLHandler::GetAttribute(attributes, L"height")));
}

// Moves two ends towards each other and returns what lies in [begin, end). For " ab" and a line
// break, begin stops at 1 and end at 3, giving "ab". For text of blanks only, begin runs up to end
// and the result is empty, which the picture reader takes as "no data".
std::wstring Trimmed(const std::wstring& text)
{
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The document result of that displayed name: a measurement's, else an
// expression's.
bool FindResult(vnDoc& doc, const std::wstring& name, vnResult& result)
{
    // The order decides when a measurement and an expression share a name: the measurement wins
    // and the expression is not looked at. Use result only when the answer is true.
    return doc.FindMeasurementResult(name, result) || doc.FindExpressionResult(name, result);
}

// The box exists from the start tag on, so display properties inside the element reach it; only
// its text has to wait for the end tag.
class DXH_Text : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    // Drops the box of the element before. If the next start tag makes none, the end tag must not
    // find the old one and overwrite its text.
    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_box.reset();
    }

    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        // SetDrawIndex names no item, so it has to come after the registration of the box it is
        // meant for. Text boxes are registered under the element name, as they have no id in the
        // file.
        m_box = doc->AddText(ReadRectangle(attributes));
        parser->RegisterItem(name, m_box, -1);
        parser->SetDrawIndex(ParseInt(GetAttribute(attributes, L"draw_index")));
    }

    // Tells the parser that the character data matters here; EndElement receives it as text.
    bool TakesText() const override { return true; }

    void EndElement(const std::wstring& /*name*/, std::wstring text) override
    {
        // An expired reference locks to null and the cast passes the null on, so an element that
        // made no box falls through without a separate test.
        if (const auto box = std::dynamic_pointer_cast<vnText>(m_box.lock()))
            box->SetText(text);
    }

private:
    vnItemRef m_box;
};

// Makes the picture box first and finds its image at the end tag, when it is known whether the
// element carries data. Embedded data comes first; without it the store key, a file in the
// document's folder and a blank image are tried in turn.
class DXH_Picture : public vnDocXmlParser::vnDocXmlHandler
{
public:
    // A picture stored without data whose key the store lacks gets a blank
    // image of the stored size, at most this many pixels a side.
    static constexpr int kMaxBlankSide = 8192;

    using vnDocXmlHandler::vnDocXmlHandler;

    // The mask colour itself is not cleared, because m_hasMask guards its use.
    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_box.reset();
        m_width = 0;
        m_height = 0;
        m_path.clear();
        m_key.clear();
        m_hasMask = false;
    }

    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        m_box = doc->AddPicture(ReadRectangle(attributes));
        parser->RegisterItem(name, m_box, -1);
        parser->SetDrawIndex(ParseInt(GetAttribute(attributes, L"draw_index")));
        // Negative sizes are raised to 0, and the end tag leaves a picture with a 0 on either side
        // as it was made.
        m_width = std::max(0, ParseInt(GetAttribute(attributes, L"source_width")));
        m_height = std::max(0, ParseInt(GetAttribute(attributes, L"source_height")));
        m_path = GetAttribute(attributes, L"path");
        m_key = GetAttribute(attributes, L"key");
        const std::wstring& mask = GetAttribute(attributes, L"mask");
        // The presence of the attribute is kept apart from the colour, since any colour, black
        // included, may be a real mask.
        m_hasMask = !mask.empty();
        if (m_hasMask)
            m_mask = ParseColour(mask);
    }

    bool TakesText() const override { return true; }

    void EndElement(const std::wstring& /*name*/, std::wstring text) override
    {
        // The writer stores 0 by 0 for a picture without an image. Returning here keeps such a
        // picture without one, instead of giving it a blank replacement.
        const auto picture = std::dynamic_pointer_cast<vnPicture>(m_box.lock());
        if (!picture || m_width <= 0 || m_height <= 0)
            return;
        vnImageManager& store = vnImageManager::Get();
        const std::wstring body = Trimmed(text);
        // Without embedded data the stored key is enough if the store still holds that image, as
        // when a document text is read back in the same run. The later steps are only for a key
        // the store does not know.
        if (body.empty()) {
            std::wstring key = m_key;
            if (!store.Contains(key)) {
                // Only a file load follows the stored name, and only inside
                // the document's folder.
                const wxString folder = parser->GetPictureFolder();
                // An empty folder means the document has no place to search, so no file is looked
                // for. An empty answer from ResolvePictureFile likewise means that there is no
                // file to load.
                const wxString file =
                    folder.empty() ? wxString() : vnImageManager::ResolvePictureFile(folder, m_path);
                if (!file.empty())
                    key = store.AddFromFile(file);
            }
            // Asks the store again, because the file load may have replaced the key or failed. A
            // missing 640 by 480 picture gets a blank of that size; one of 9000 by 100 gets none,
            // since 9000 is above 8192. The limit keeps a stored size from forcing a huge
            // allocation.
            if (!store.Contains(key) && m_width <= kMaxBlankSide && m_height <= kMaxBlankSide)
                key = store.AddBlank(m_width, m_height);
            // The key is set only if the store can answer for it, so the picture is not left
            // pointing at an image that is not there.
            if (store.Contains(key))
                picture->SetKey(key);
        } else {
            // Data that does not decode leaves the picture as it was made.
            const std::wstring before = picture->GetKey();
            // DOS rules split at both "\" and "/" on any platform, so a path stored on another
            // system also comes down to its file name: "pics\a.png" and "pics/a.png" both give
            // "a.png".
            if (!picture->SetFromData(body, wxFileName(m_path, wxPATH_DOS).GetFullName().ToStdWstring()))
                picture->SetKey(before);
        }
        // Comes after the image has been chosen, whichever way that happened, because setting
        // another key or new data afterwards could undo the colour.
        if (m_hasMask)
            picture->SetTransparentColour(m_mask);
    }

private:
    vnItemRef m_box;
    int m_width = 0;
    int m_height = 0;
    std::wstring m_path;
    std::wstring m_key;
    wxColour m_mask;
    bool m_hasMask = false;
};

// What a plot or table element's start tag made, for its children and end
// tag; an element that made no box leaves it empty, and they do nothing.
class DXH_Plot : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    // Needed for correctness and not only tidiness: the start tag returns early when the variable
    // is unknown, and a box left from the previous plot would then be filled by this element's end
    // tag.
    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_box.reset();
        m_data.reset();
    }

    // Registers twice: first an empty reference under the element name, then, once the box is
    // made, the box under its id. The variable must already be in the document; if it is not
    // found, the plot is skipped and its children have nothing to act on.
    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        vnDoc* const doc = parser->GetDocument();
        vnVariable variable;
        // The element's scope opens empty, so that the children of a plot
        // that makes no box reach no other item.
        parser->RegisterItem(name, vnItemRef(), -1);
        parser->ClearAllChildReferences();
        if (doc == nullptr || !doc->GetVariableContainer() ||
            !doc->GetVariableContainer()->Find(GetAttribute(attributes, L"var"), variable))
            return;
        m_data = std::make_shared<vnPlotData>();
        const std::wstring& bx = GetAttribute(attributes, L"boundary_x");
        const std::wstring& by = GetAttribute(attributes, L"boundary_y");
        const std::wstring& bw = GetAttribute(attributes, L"boundary_width");
        const std::wstring& bh = GetAttribute(attributes, L"boundary_height");
        // The boundary is taken whole or not at all. If one of the four attributes is missing, the
        // data keeps the boundary it was created with, rather than mixing stored values with
        // zeros.
        if (!bx.empty() && !by.empty() && !bw.empty() && !bh.empty())
            m_data->SetBoundary(Number(bx), Number(by), Number(bw), Number(bh));
        // A missing scale falls back to 1 and a missing pan to 0, which leave the plot unscaled
        // and unmoved.
        m_data->SetScale(Number(GetAttribute(attributes, L"x_scale"), 1),
                         Number(GetAttribute(attributes, L"y_scale"), 1));
        m_data->SetPan(Number(GetAttribute(attributes, L"x_pan")),
                       Number(GetAttribute(attributes, L"y_pan")));
        // Without "min" and "max" the variable runs from 0 to 10.
        m_data->start = Number(GetAttribute(attributes, L"min"));
        m_data->end = Number(GetAttribute(attributes, L"max"), 10);
        m_data->SetVariable(variable);
        // The data is filled before the box is added, as the box receives it here. The handler
        // keeps its own shared pointer so that the end tag can add the results.
        m_box = doc->AddPlotBox(ReadRectangle(attributes), m_data, 0, 0);
        parser->RegisterItem(GetAttribute(attributes, L"id"), m_box, -1);
    }

    // Resolves the layer names gathered by DXH_PlotLayer. A name the document does not know is
    // skipped and the others close up: of layers a, b and c with b unknown, a and c remain in that
    // order.
    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        const auto box = std::dynamic_pointer_cast<vnPlotBox>(m_box.lock());
        if (doc == nullptr || !box || !m_data)
            return;
        const unsigned count = parser->GetChildReferenceCount(L"plot_layer");
        for (unsigned i = 0; i < count; ++i) {
            vnResult result;
            if (FindResult(*doc, parser->GetChildReference(L"plot_layer", i), result))
                m_data->AddResult(result);
        }
        // The style can be read only now, since the display properties are child elements. The
        // data is then set on the box again, complete with results and style.
        m_data->plotStyle = box->GetDisplayProperties()->GetPlotStyle(box->GetDisplayKind());
        box->SetPlotData(m_data);
    }

private:
    vnItemRef m_box;
    std::shared_ptr<vnPlotData> m_data;
};

// Column widths and row heights read for the open table element.
struct TableSizes
{
    // Keyed by the index given in the file. Should an index appear twice, the later size replaces
    // the earlier one.
    std::map<int, int> columns;
    std::map<int, int> rows;
};

// Works like the plot reader, with two additions: the sizes its column and row children leave in
// the shared TableSizes, and the consolidation of each result with the engine.
class DXH_Table : public vnDocXmlParser::vnDocXmlHandler
{
public:
    // sizes must be the same object the column and row handlers hold; it is how the children's
    // sizes reach this end tag.
    DXH_Table(vnDocXmlParser* owner, std::shared_ptr<TableSizes> sizes)
        : vnDocXmlHandler(owner), m_sizes(std::move(sizes))
    {
    }

    // Drops the previous box and data for the same reason as in the plot reader. The sizes are not
    // touched here but at the start tag.
    void Reset() override
    {
        vnDocXmlHandler::Reset();
        m_box.reset();
        m_data.reset();
    }

    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        vnDoc* const doc = parser->GetDocument();
        parser->RegisterItem(name, vnItemRef(), -1);
        parser->ClearAllChildReferences();
        // Cleared before any child is read and before the early return, so that sizes of an
        // earlier table cannot show up in this one.
        m_sizes->columns.clear();
        m_sizes->rows.clear();
        vnVariable variable;
        if (doc == nullptr || !doc->GetVariableContainer() ||
            !doc->GetVariableContainer()->Find(GetAttribute(attributes, L"var"), variable))
            return;
        m_data = std::make_shared<vnTableData>();
        // Keeps the count within 0 to 100000: -5 becomes 0 and 250000 becomes 100000. Each save
        // loops over the rows, so an absurd count would make saving crawl.
        m_data->rowCount = std::clamp(ParseInt(GetAttribute(attributes, L"rows")), 0, kMaxTableRows);
        m_data->scrollX = std::max(0, ParseInt(GetAttribute(attributes, L"scroll_x")));
        m_data->scrollY = std::max(0, ParseInt(GetAttribute(attributes, L"scroll_y")));
        // Both limits fall back to 0 here, where the plot uses 10 for the upper one.
        m_data->start = Number(GetAttribute(attributes, L"min"));
        m_data->end = Number(GetAttribute(attributes, L"max"));
        m_data->SetVariable(variable);
        m_box = doc->AddTableBox(ReadRectangle(attributes), m_data);
        parser->RegisterItem(GetAttribute(attributes, L"id"), m_box, -1);
    }

    // Adds the results in the order of the column elements, then the sizes, then the style, and
    // finally hands the finished data to the box. Without a box or data nothing happens.
    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        const auto box = std::dynamic_pointer_cast<vnTableBox>(m_box.lock());
        if (doc == nullptr || !box || !m_data)
            return;
        GeometryEngine* engine = doc->GetGeometryEngine();
        const unsigned count = parser->GetChildReferenceCount(L"table_column");
        for (unsigned i = 0; i < count; ++i) {
            vnResult result;
            if (!FindResult(*doc, parser->GetChildReference(L"table_column", i), result))
                continue;
            // Without an engine the result is added as it was found.
            if (engine != nullptr)
                Consolidate(*engine, result);
            m_data->AddResult(result);
        }
        // Default sizes are passed over, so the data stores entries only for columns and rows that
        // differ, just as the writer does.
        for (const auto& [column, width] : m_sizes->columns)
            if (width != vnTableData::kDefaultColumnWidth)
                m_data->SetColumnWidth(column, width);
        for (const auto& [row, height] : m_sizes->rows)
            if (height != vnTableData::kDefaultRowHeight)
                m_data->SetRowHeight(row, height);
        m_data->textStyle = box->GetDisplayProperties()->GetTableStyle(box->GetDisplayKind());
        box->SetTableData(m_data);
    }

private:
    // The tabulated value over the engine's own variable and function
    // instances.
    static void Consolidate(GeometryEngine& engine, vnResult& result)
    {
        const SymExpression value = result.GetValue().GetExpression(0);
        if (value.IsScalar()) {
            SymScalar scalar = value.ToScalar();
            engine.GetVariableEngine().Consolidate(scalar);
            result.value = vnValueRef(SymExpression(scalar), 0);
        } else if (const auto* vector = dynamic_cast<const SymVector*>(value.Get())) {
            // Works on copies, because the vector is reached through a const pointer and
            // Consolidate changes its argument. A new vector is built from the two.
            SymScalar x = vector->GetX();
            SymScalar y = vector->GetY();
            engine.GetVariableEngine().Consolidate(x);
            engine.GetVariableEngine().Consolidate(y);
            result.value = vnValueRef(SymExpression(SymVector(x, y)), 0);
        }
    }

    std::shared_ptr<TableSizes> m_sizes;
    vnItemRef m_box;
    std::shared_ptr<vnTableData> m_data;
};

class DXH_TableColumn : public vnDocXmlParser::vnDocXmlHandler
{
public:
    DXH_TableColumn(vnDocXmlParser* owner, std::shared_ptr<TableSizes> sizes)
        : vnDocXmlHandler(owner), m_sizes(std::move(sizes))
    {
    }

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        // The name is recorded even when index or width is unusable, so a column is not lost for
        // want of a width. Columns follow the order of their elements; "index" serves only to file
        // the width.
        parser->AddChildReference(L"table_column", GetAttribute(attributes, L"name"));
        const int index = ParseInt(GetAttribute(attributes, L"index"));
        const int width = ParseInt(GetAttribute(attributes, L"width"));
        if (index >= 0 && width > 0)
            m_sizes->columns[index] = width;
    }

private:
    std::shared_ptr<TableSizes> m_sizes;
};

// Rows have no name to record, only a height. Index 3 with height 40 gives rows[3] = 40; a
// negative index or a height of 0 or less is ignored.
class DXH_TableRow : public vnDocXmlParser::vnDocXmlHandler
{
public:
    DXH_TableRow(vnDocXmlParser* owner, std::shared_ptr<TableSizes> sizes)
        : vnDocXmlHandler(owner), m_sizes(std::move(sizes))
    {
    }

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        const int index = ParseInt(GetAttribute(attributes, L"index"));
        const int height = ParseInt(GetAttribute(attributes, L"height"));
        if (index >= 0 && height > 0)
            m_sizes->rows[index] = height;
    }

private:
    std::shared_ptr<TableSizes> m_sizes;
};

// Keeps no state: the layer's name is parked with the parser until the end tag of the surrounding
// plot looks it up.
class DXH_PlotLayer : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        parser->AddChildReference(L"plot_layer", GetAttribute(attributes, L"layer_exp"));
    }
};

} // namespace

void RegisterBoxElementHandlers(vnDocXmlParser& parser)
{
    parser.RegisterHandler(L"text", std::make_shared<DXH_Text>(&parser));
    parser.RegisterHandler(L"picture", std::make_shared<DXH_Picture>(&parser));
    parser.RegisterHandler(L"plot", std::make_shared<DXH_Plot>(&parser));
    parser.RegisterHandler(L"plot_layer", std::make_shared<DXH_PlotLayer>(&parser));
    // One object for the three table handlers. With separate ones the widths and heights would be
    // read but never reach the table.
    const auto sizes = std::make_shared<TableSizes>();
    parser.RegisterHandler(L"table", std::make_shared<DXH_Table>(&parser, sizes));
    parser.RegisterHandler(L"table_column", std::make_shared<DXH_TableColumn>(&parser, sizes));
    parser.RegisterHandler(L"table_row", std::make_shared<DXH_TableRow>(&parser, sizes));
}

// ---- Writer ----

void vnDocXmlOutputVisitor::WriteBoxRectangle(const vnResizeableBox& item, const vnItemRef& self)
{
    // Used for texts and pictures, whose readers restore a draw index. Plots and tables write
    // their rectangle themselves, without one, as their readers do not look for it. Attributes
    // only, so call it before any child is written.
    const RealRect& rectangle = item.GetRectangle();
    m_stream->WriteAttribute("x", rectangle.x);
    m_stream->WriteAttribute("y", rectangle.y);
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    m_stream->WriteAttribute("width", rectangle.width);
    m_stream->WriteAttribute("height", rectangle.height);
}

// The text goes out last as CDATA, after the display properties, so that markup characters in it
// need no escaping. The reader gets it back at the end tag.
void vnDocXmlOutputVisitor::VisitText(vnText& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkItem(self);
        return;
    }
    if (!m_document || !ShouldWrite(kLabelsPass, self))
        return;
    m_stream->StartElement("text");
    WriteBoxRectangle(item, self);
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->WriteCData(item.GetText());
    m_stream->EndElement();
}

void vnDocXmlOutputVisitor::VisitPicture(vnPicture& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkItem(self);
        return;
    }
    if (!m_document || !ShouldWrite(kLabelsPass, self))
        return;
    const auto image = item.GetImage();
    m_stream->StartElement("picture");
    WriteBoxRectangle(item, self);
    // A picture without an image is written with 0 by 0, which tells the reader to look for none.
    WriteIntAttribute("source_width", image ? image->GetWidth() : 0);
    WriteIntAttribute("source_height", image ? image->GetHeight() : 0);
    m_stream->WriteAttribute("path", wxString(item.GetPictureSource()));
    m_stream->WriteAttribute("key", wxString(item.GetKey()));
    // The attribute is left out when there is no mask; the reader takes its mere presence as the
    // sign of one.
    if (image && image->HasMask())
        WriteColour(wxColour(image->GetMaskRed(), image->GetMaskGreen(), image->GetMaskBlue()), "mask");
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    // Key and path are written in both cases; the image bytes only when embedding is on. With no
    // CDATA the reader falls back to the key, then the file, then a blank image.
    if (m_embedData) {
        const std::wstring data = item.GetPictureData();
        if (!data.empty())
            m_stream->WriteCData(data);
    }
    m_stream->EndElement();
}

// A plot box without data is not written at all, since its variable and limits would be unknown
// and the reader could not make it again.
void vnDocXmlOutputVisitor::VisitPlotBox(vnPlotBox& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkItem(self);
        return;
    }
    const std::shared_ptr<vnPlotData> data = item.GetPlotData();
    if (!m_document || !data || !ShouldWrite(kPlotsPass, self))
        return;
    // Scale, pan and boundary come back through reference arguments; the starting values equal the
    // reader's fallbacks for scale and pan.
    double scaleX = 1;
    double scaleY = 1;
    double panX = 0;
    double panY = 0;
    double bx = 0;
    double by = 0;
    double bw = 0;
    double bh = 0;
    data->GetScale(scaleX, scaleY);
    data->GetPan(panX, panY);
    data->GetBoundary(bx, by, bw, bh);
    const RealRect& rectangle = item.GetRectangle();
    m_stream->StartElement("plot");
    m_stream->WriteAttribute("id", GetItemId(self));
    m_stream->WriteAttribute("x", rectangle.x);
    m_stream->WriteAttribute("y", rectangle.y);
    m_stream->WriteAttribute("width", rectangle.width);
    m_stream->WriteAttribute("height", rectangle.height);
    m_stream->WriteAttribute("x_scale", scaleX);
    m_stream->WriteAttribute("y_scale", scaleY);
    m_stream->WriteAttribute("x_pan", panX);
    m_stream->WriteAttribute("y_pan", panY);
    m_stream->WriteAttribute("var", wxString(data->GetVariableName()));
    m_stream->WriteAttribute("min", data->start);
    m_stream->WriteAttribute("max", data->end);
    // All four parts of the boundary are written together, because the reader ignores it when one
    // is missing.
    m_stream->WriteAttribute("boundary_x", bx);
    m_stream->WriteAttribute("boundary_y", by);
    m_stream->WriteAttribute("boundary_width", bw);
    m_stream->WriteAttribute("boundary_height", bh);
    // Only the displayed name of each result is stored, not its value, so a layer returns only if
    // the document still has a result of that name when it is read.
    for (int i = 0; i < data->GetResultCount(); ++i) {
        m_stream->StartElement("plot_layer");
        m_stream->WriteAttribute("layer_exp", wxString(data->GetResultName(i)));
        m_stream->EndElement();
    }
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}

// Like the plot writer, skips a box without data. Columns are stored by result name, in order, and
// sizes only where they differ from the default.
void vnDocXmlOutputVisitor::VisitTableBox(vnTableBox& item, const vnItemRef& self)
{
    if (m_pass == 0) {
        MarkItem(self);
        return;
    }
    const std::shared_ptr<vnTableData> data = item.GetTableData();
    if (!m_document || !data || !ShouldWrite(kPlotsPass, self))
        return;
    const RealRect& rectangle = item.GetRectangle();
    m_stream->StartElement("table");
    m_stream->WriteAttribute("id", GetItemId(self));
    m_stream->WriteAttribute("x", rectangle.x);
    m_stream->WriteAttribute("y", rectangle.y);
    m_stream->WriteAttribute("width", rectangle.width);
    m_stream->WriteAttribute("height", rectangle.height);
    m_stream->WriteAttribute("var", wxString(data->GetVariableName()));
    m_stream->WriteAttribute("max", data->end);
    m_stream->WriteAttribute("min", data->start);
    WriteIntAttribute("rows", data->rowCount);
    WriteIntAttribute("scroll_x", data->scrollX);
    WriteIntAttribute("scroll_y", data->scrollY);
    for (int j = 0; j < data->GetResultCount(); ++j) {
        m_stream->StartElement("table_column");
        m_stream->WriteAttribute("name", wxString(data->GetResultName(j)));
        m_stream->WriteAttribute("index", static_cast<unsigned long>(j));
        // Leaving out a default width is enough, as the reader files a width only when it is
        // positive and otherwise keeps the default.
        if (data->GetColumnWidth(j) != vnTableData::kDefaultColumnWidth)
            WriteIntAttribute("width", data->GetColumnWidth(j));
        m_stream->EndElement();
    }
    // Walks the full row count but writes only the exceptions: of 5 rows with only row 3 resized,
    // a single "table_row" with index 3 is stored. The total is kept in "rows".
    for (int i = 0; i < data->rowCount; ++i) {
        if (data->GetRowHeight(i) == vnTableData::kDefaultRowHeight)
            continue;
        m_stream->StartElement("table_row");
        WriteIntAttribute("index", i);
        WriteIntAttribute("height", data->GetRowHeight(i));
        m_stream->EndElement();
    }
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    m_stream->EndElement();
}
