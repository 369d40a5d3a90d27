#include "expr/names/SymFunction.h"

#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/names/SymBaseFunction.h"

SymFunction::SymFunction(SymBaseFunction* function)
{
    Hold(function);
}

SymFunction::SymFunction(const SymFunction& other)
{
    Hold(other.m_function);
}

SymFunction& SymFunction::operator=(const SymFunction& other)
{
    if (other.m_function == m_function)
        return *this;
    // Hold the new function before letting the old one go: the old one may be
    // what keeps the new one alive.
    SymBaseFunction* incoming = other.m_function;
    if (incoming != nullptr)
        incoming->AddUse();
    LetGo();
    m_function = incoming;
    return *this;
}

SymFunction::~SymFunction()
{
    LetGo();
}

void SymFunction::Hold(SymBaseFunction* function)
{
    m_function = function;
    if (m_function != nullptr)
        m_function->AddUse();
}

void SymFunction::LetGo()
{
    if (m_function != nullptr)
        m_function->ReleaseUse();
    m_function = nullptr;
}

std::wstring SymFunction::GetMathMLText(bool flag) const
{
    return m_function == nullptr ? std::wstring() : m_function->GetMathMLText(flag);
}

void SymFunction::Write(SCWriteFile& out) const
{
    out.WriteInt(m_function == nullptr ? SymBaseFunction::kNoFunction : m_function->Kind());
    if (m_function != nullptr)
        m_function->Write(out);
}

bool SymFunction::Read(SCReadFile& in)
{
    SymBaseFunction* made = nullptr;
    switch (in.ReadInt()) {
    case SymBaseFunction::kBodyFunction:
        made = new SymFunctionBody();
        break;
    case SymBaseFunction::kGenericFunction:
        made = new SymGenericFunction();
        break;
    case SymBaseFunction::kDerivativeFunction:
        made = new SymDerivativeFunction();
        break;
    default:
        return false;
    }
    *this = SymFunction(made);
    if (!in.EnterNested())
        return false;
    m_function->Read(in);
    in.LeaveNested();
    return !in.Failed();
}

void SymFunction::ZeroIndexes()
{
    if (m_function != nullptr)
        m_function->ZeroIndexes();
}
