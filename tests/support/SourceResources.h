#pragma once
// The program's window resources for the tests that open its dialogs: files
// under res/ of the source tree that CORVANE_SOURCE_DIR names, each loaded
// once per test program. A failure is fatal to the caller: call it inside
// ASSERT_NO_FATAL_FAILURE.

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <wx/xrc/xmlres.h>

inline void LoadSourceResources(std::initializer_list<const char*> files)
{
    static std::set<std::string> loaded;
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    ASSERT_TRUE(source);
    bool handlers = false;
    for (const char* file : files) {
        if (loaded.count(file) != 0)
            continue;
        if (!handlers) {
            wxXmlResource::Get()->InitAllHandlers();
            handlers = true;
        }
        const std::filesystem::path path = std::filesystem::path(source) / "res" / file;
        ASSERT_TRUE(wxXmlResource::Get()->Load(path.string())) << path;
        loaded.insert(file);
    }
}
