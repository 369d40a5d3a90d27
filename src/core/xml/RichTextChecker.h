#pragma once
// Checks stored rich text (the rich-text XML of text boxes, which figure
// files, the clipboard, workbooks and the text editor carry) before the
// window toolkit's rich-text reader sees it, and writes it again in the form
// the toolkit's own writer gives. The toolkit's reader takes attribute values
// as they stand: a colour that is no hex colour, a dimension of no known
// unit, a font weight that is no multiple of 100 or a paragraph inside a
// paragraph end in an assertion or a read past a vector's end when the text
// is read or laid out. Here:
// - the structure is one layout box of paragraphs, each holding runs of text,
//   single characters ("symbol") and pictures; elements of any other name or
//   place are dropped with their content;
// - every attribute the reader knows is checked against its range: a value
//   out of range is clamped where the writer would have written a nearby
//   value (sizes, weights, indents), dropped otherwise; unknown attributes
//   are dropped;
// - the text is read as the characters it holds: a declared encoding plays no
//   part, and the result declares UTF-8.
// Everything valid is kept. Needs no window toolkit.

#include <functional>
#include <optional>
#include <string>

class RichTextChecker
{
public:
    // Where an attribute stands: the layout box and paragraphs take paragraph
    // attributes, runs and pictures only character and box attributes.
    enum class Element {
        Layout,
        Paragraph,
        Run,
        Picture,
    };

    // Answers whether a picture's bytes, of the toolkit's bitmap type number,
    // may be decoded; without one every picture is dropped.
    using PictureCheck = std::function<bool(int type, const std::string& bytes)>;

    explicit RichTextChecker(PictureCheck pictureCheck = {});

    // The text checked and normalised into `checked`. False, leaving
    // `checked` empty, when the text is no rich text at all: not well-formed
    // XML, nested deeper than any rich text, or with another root element.
    bool Check(const std::wstring& text, std::wstring& checked) const;

    // An attribute's value as the writer would write it, or nothing when the
    // attribute is dropped (unknown there, or its value out of range).
    static std::optional<std::wstring> CheckAttribute(Element element, const std::wstring& name,
                                                      const std::wstring& value);

    // The deepest element nesting read; rich text nests six levels.
    static constexpr int kMaxDepth = 64;
    // The largest font size, in points or pixels.
    static constexpr int kMaxFontSize = 1000;

private:
    PictureCheck pictureCheck_;
};
