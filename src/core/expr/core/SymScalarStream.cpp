#include "expr/core/RValue.h"
#include "expr/core/SCBufObject.h"
#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"

void SymScalar::Write(SCWriteFile& file) const
{
    file.WriteInt(m_value.kind);
    file.WriteDouble(m_value.x);
    file.WriteObject(m_node);
}

void SymScalar::Read(SCReadFile& file)
{
    SCReal value;
    value.kind = file.ReadInt();
    value.x = file.ReadDouble();
    if (value.kind < SCReal::kFinite || value.kind > SCReal::kIndeterminate)
        file.Fail();
    m_value = value;
    RValue* node = file.ReadObject();
    // Writers never write a handle without a node; a null one in the input
    // would be dereferenced by every operation of its parent.
    if (node == nullptr)
        file.Fail();
    Assign(node);
}

void SymScalar::DeepCopy()
{
    if (m_node == nullptr)
        return;
    const SymExpression original(*this);
    SymExpression copy;
    if (copy.ReadFromBuffer(*original.WriteToBuffer()) == 0)
        Assign(copy.ToScalar().m_node);
}
