/*
 * Streams an error as the RValue part followed by its code; reading must keep that order.
 */
#include "expr/numbers/RVError.h"

#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"

void RVError::Write(SCWriteFile& file)
{
    RValue::Write(file);
    file.WriteInt(m_code);
}

void RVError::Read(SCReadFile& file)
{
    RValue::Read(file);
    m_code = file.ReadInt();
}

int RVError::KindOf() const
{
    return kError;
}
