#pragma once
// Base of every object that writes itself to an SCWriteFile and reads itself
// back from an SCReadFile (expression nodes and their parts).

class SCWriteFile;
class SCReadFile;

class SCSequenceableObject
{
public:
    virtual ~SCSequenceableObject() = default;
    // The base versions write and read nothing.
    virtual void Write(SCWriteFile& /*out*/) {}
    virtual void Read(SCReadFile& /*in*/) {}
};
