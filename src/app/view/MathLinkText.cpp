#include "view/MathLinkText.h"

namespace {

bool ReadExpression(vnMathLink& link, vnMathLink::Link handle, std::string& text, int depth)
{
    if (depth > kMathLinkMaxDepth)
        return false;
    switch (link.GetNext(handle)) {
    case kMathLinkString:
    case kMathLinkSymbol:
    case kMathLinkReal:
    case kMathLinkInteger: {
        std::string token;
        if (!link.GetString(handle, token))
            return false;
        text += token;
        link.DisownString(handle);
        return link.Error(handle) == 0;
    }
    case kMathLinkFunction: {
        int count = 0;
        if (!link.GetArgCount(handle, count) || count < 0 || count > kMathLinkMaxArguments)
            return false;
        if (!ReadExpression(link, handle, text, depth + 1))
            return false;
        text += "[";
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text += ", ";
            if (!ReadExpression(link, handle, text, depth + 1))
                return false;
        }
        text += "]";
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool MathLinkToText(vnMathLink& link, vnMathLink::Link handle, std::string& text)
{
    return ReadExpression(link, handle, text, 0);
}
