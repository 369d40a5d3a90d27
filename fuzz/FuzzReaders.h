#pragma once
// The harnesses by the name of their folder under regressions/ and seeds/.

#include "FuzzTargets.h"

#include <cstring>

struct FuzzReader
{
    const char* folder;
    int (*entry)(const uint8_t*, size_t);
};

inline constexpr FuzzReader kFuzzReaders[] = {
    {"algebra_text", &FuzzAlgebraText},
    {"content_mathml", &FuzzContentMathML},
    {"binary_expression", &FuzzBinaryExpression},
    {"xml_document", &FuzzXMLDocument},
    {"base64", &FuzzBase64},
    {"inflate", &FuzzInflate},
    {"number_parsers", &FuzzNumberParsers},
    {"md5", &FuzzMd5},
    {"mathematica_names", &FuzzMathematicaNames},
    {"presentation_mathml", &FuzzPresentationMathML},
    {"hex_expression", &FuzzHexExpression},
    {"figure_file", &FuzzFigureFile},
    {"clipboard_text", &FuzzClipboardText},
    {"workbook", &FuzzWorkbook},
    {"picture", &FuzzPicture},
    {"svg_picture", &FuzzSvgPicture},
    {"rich_text", &FuzzRichText},
    {"text_editor", &FuzzTextEditor},
    {"font_metrics", &FuzzFontMetrics},
    {"update_reply", &FuzzUpdateReply},
    {"view_state", &FuzzViewState},
    {"mathlink_reply", &FuzzMathLinkReply},
    {"repository_reply", &FuzzRepositoryReply},
    {"test_document", &FuzzTestDocument},
    {"socket_request", &FuzzSocketRequest},
    {"command_document", &FuzzCommandDocument},
    {"save_lock", &FuzzSaveLock},
};

// The harness of that folder name; null when there is none.
inline const FuzzReader* FindFuzzReader(const char* folder)
{
    for (const FuzzReader& reader : kFuzzReaders)
        if (std::strcmp(reader.folder, folder) == 0)
            return &reader;
    return nullptr;
}
