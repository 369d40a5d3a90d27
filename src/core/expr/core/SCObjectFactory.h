#pragma once
// Makes the objects of a binary stream from their kind ids. A factory has no
// state; readers make one on the stack and hand it to the input stream.

class SCReadFile;
class SCSequenceableObject;

class SCObjectFactory
{
public:
    // Reads a 32-bit kind id and answers Create of it.
    virtual SCSequenceableObject* CreateFromStream(SCReadFile& file);
    // A new, default-made object of the kind (caller owns), or null for a kind
    // the factory does not make; the base makes none.
    virtual SCSequenceableObject* Create(int kind);
    virtual ~SCObjectFactory() = default;
};
