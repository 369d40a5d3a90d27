#pragma once
// Small archives and pictures for tests of resource loading.

#include <map>
#include <string>

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

// Writes a zip archive holding the given entries (name -> bytes).
inline bool WriteZip(const std::string& path, const std::map<std::string, std::string>& entries)
{
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file);
    for (const auto& [name, bytes] : entries) {
        if (!zip.PutNextEntry(name) || !zip.WriteAll(bytes.data(), bytes.size()))
            return false;
    }
    return zip.Close() && file.Close();
}

// The PNG bytes of a picture in one colour.
inline std::string SolidPng(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), r, g, b);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Makes "archive.zip#zip:entry" locations readable, once per test program.
inline void EnsureArchiveFileSystem()
{
    static bool added = false;
    if (!added)
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
    added = true;
}
