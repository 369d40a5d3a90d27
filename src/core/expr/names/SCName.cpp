#include "expr/names/SCName.h"

#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"

namespace {

// Positions of a split by the subscript rule, or npos when the text stays a
// plain name.
struct Split
{
    std::size_t open = std::wstring::npos;
    std::size_t close = std::wstring::npos;
    bool Splits() const { return open != std::wstring::npos; }
};

Split FindSplit(const std::wstring& text)
{
    const std::size_t open = text.find(L'[');
    const std::size_t close = text.find(L']');
    Split split;
    if (open == std::wstring::npos || close == std::wstring::npos)
        return split;
    if (open < 1 || close < open + 2)
        return split;
    split.open = open;
    split.close = close;
    return split;
}

std::string NarrowForMessage(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    return out;
}

} // namespace

InvalidNameText::InvalidNameText(const std::wstring& text)
    : std::invalid_argument("name text with characters after its subscript: " + NarrowForMessage(text)),
      m_text(text)
{
}

SCName::SCName() : m_name(std::make_unique<StringName>()) {}

SCName::SCName(const std::wstring& text)
{
    const Split split = FindSplit(text);
    if (!split.Splits()) {
        m_name = std::make_unique<StringName>(text);
        return;
    }
    if (split.close + 1 != text.size())
        throw InvalidNameText(text);
    m_name = std::make_unique<SubscriptName>(text.substr(0, split.open),
                                             text.substr(split.open + 1, split.close - split.open - 1));
}

SCName::SCName(const std::wstring& base, const std::wstring& subscript)
    : m_name(std::make_unique<SubscriptName>(base, subscript))
{
}

SCName::SCName(std::unique_ptr<AbstractName> name) : m_name(std::move(name))
{
    if (!m_name)
        m_name = std::make_unique<StringName>();
}

SCName::SCName(const SCName& other) : m_name(other.m_name->Clone()) {}

SCName& SCName::operator=(const SCName& other)
{
    if (this != &other)
        m_name = other.m_name->Clone();
    return *this;
}

SCName::~SCName() = default;

std::wstring SCName::GetText() const
{
    return m_name->GetText();
}

bool SCName::IsAcceptedText(const std::wstring& text)
{
    const Split split = FindSplit(text);
    return !split.Splits() || split.close + 1 == text.size();
}

int SCName::Compare(const SCName& other) const
{
    return m_name->Compare(*other.m_name);
}

MUIObjectRef SCName::GetDisplayObject() const
{
    return m_name->GetDisplayObject();
}

SCName SCName::Primed() const
{
    return SCName(m_name->Primed());
}

void SCName::Write(SCWriteFile& out) const
{
    out.WriteInt(m_name->IsSubscripted());
    m_name->Write(out);
}

void SCName::Read(SCReadFile& in)
{
    const int32_t kind = in.ReadInt();
    if (kind == 1)
        m_name = std::make_unique<SubscriptName>();
    else
        m_name = std::make_unique<StringName>();
    m_name->Read(in);
}
