#pragma once
// Entry functions of the fuzz harnesses, one per reader of outside input. A
// fuzzer built with CORVANE_FUZZ calls one of them for every input it makes;
// the regression test of the normal build replays the checked-in inputs of
// fuzz/regressions/<reader>/ through the same functions. Each takes any bytes,
// must neither crash nor hang on them, and answers 0.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

class SymExpression;

int FuzzAlgebraText(const uint8_t* data, size_t size);
int FuzzContentMathML(const uint8_t* data, size_t size);
int FuzzBinaryExpression(const uint8_t* data, size_t size);
int FuzzXMLDocument(const uint8_t* data, size_t size);
int FuzzBase64(const uint8_t* data, size_t size);
int FuzzInflate(const uint8_t* data, size_t size);
int FuzzNumberParsers(const uint8_t* data, size_t size);
int FuzzMd5(const uint8_t* data, size_t size);
int FuzzPresentationMathML(const uint8_t* data, size_t size);
int FuzzHexExpression(const uint8_t* data, size_t size);
int FuzzMathematicaNames(const uint8_t* data, size_t size);
// The readers of the application layer; they start the window toolkit.
int FuzzFigureFile(const uint8_t* data, size_t size);
int FuzzClipboardText(const uint8_t* data, size_t size);
int FuzzWorkbook(const uint8_t* data, size_t size);
int FuzzPicture(const uint8_t* data, size_t size);
int FuzzSvgPicture(const uint8_t* data, size_t size);
int FuzzRichText(const uint8_t* data, size_t size);
int FuzzTextEditor(const uint8_t* data, size_t size);
int FuzzFontMetrics(const uint8_t* data, size_t size);
int FuzzUpdateReply(const uint8_t* data, size_t size);
int FuzzViewState(const uint8_t* data, size_t size);
int FuzzMathLinkReply(const uint8_t* data, size_t size);
int FuzzRepositoryReply(const uint8_t* data, size_t size);
int FuzzTestDocument(const uint8_t* data, size_t size);
// The algebra-system link's requests and the XML command language.
int FuzzSocketRequest(const uint8_t* data, size_t size);
int FuzzCommandDocument(const uint8_t* data, size_t size);
// The lock file a save meets beside a shared file.
int FuzzSaveLock(const uint8_t* data, size_t size);

// A private folder in the temporary directory for the process's scratch
// files, made on the first call. It goes when the process exits; folders
// left behind by processes that ended without exiting (a crash, a kill) are
// removed when the next one is made.
const std::filesystem::path& FuzzRunFolder();

// The wide text of UTF-8 bytes; bytes that are not UTF-8 are read one
// character per byte.
std::wstring FuzzWideText(const uint8_t* data, size_t size);

// Whether the expression, written in the binary form and read back, writes
// the same bytes again.
bool BinaryFormRoundTrips(const SymExpression& value);
