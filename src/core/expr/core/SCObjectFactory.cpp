/*
 * Turns a kind id read from the stream into an object through the virtual Create.
 */
#include "expr/core/SCObjectFactory.h"

#include "expr/core/SCReadFile.h"
#include "expr/core/SCSequenceableObject.h"

SCSequenceableObject* SCObjectFactory::CreateFromStream(SCReadFile& file)
{
    return Create(file.ReadInt());
}

SCSequenceableObject* SCObjectFactory::Create(int /*kind*/)
{
    return nullptr;
}
