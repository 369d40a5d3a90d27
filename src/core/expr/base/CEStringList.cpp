/*
 * Owns the strings behind a list of untyped pointers: each one is copied to the heap on entry and
 * deleted here, since the base list frees only its nodes.
 */
#include "expr/base/CEStringList.h"

CEStringList::~CEStringList()
{
    Clear();
}

void CEStringList::Add(const std::wstring& text)
{
    Append(new std::wstring(text));
}

const std::wstring* CEStringList::Find(const std::wstring& text) const
{
    const SCListNode* node = GetFirstNode();
    for (int32_t i = 0; i < GetCount(); ++i, node = node->next) {
        const auto* stored = static_cast<const std::wstring*>(node->element);
        if (*stored == text)
            return stored;
    }
    return nullptr;
}

void CEStringList::Remove(const std::wstring& text)
{
    const std::wstring* stored = Find(text);
    if (stored == nullptr)
        return;
    // Find answers the stored object itself, so the base list can unlink it by pointer; it is
    // deleted only after its node is gone.
    SCList::Remove(const_cast<std::wstring*>(stored));
    delete stored;
}

void CEStringList::Clear()
{
    const SCListNode* node = GetFirstNode();
    for (int32_t i = 0; i < GetCount(); ++i, node = node->next)
        delete static_cast<std::wstring*>(node->element);
    RemoveAll();
}
