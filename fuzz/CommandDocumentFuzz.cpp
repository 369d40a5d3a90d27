// A command document of the XML command language: any text, run by a fresh
// parser, must be run or refused without crashing, hanging or growing
// without bound.
#include "FuzzTargets.h"

#include "links/commands/vnCommandParser.h"

int FuzzCommandDocument(const uint8_t* data, size_t size)
{
    vnCommandParser parser;
    parser.ParseCommands(FuzzWideText(data, size));
    return 0;
}
