#pragma once
// Where the algebra-system link reads and writes files, and the session token
// that peers on another interface must present. A peer names files, so its
// names are reduced to a file name with an allowed extension inside the link
// folder before anything is written.

#include <initializer_list>

#include <wx/string.h>

namespace vnSocketLinkFiles {

// The configured link folder (/SocketLink/Folder, else ~/Corvane/Link),
// created with mode 0700 when missing; empty when it cannot be made.
wxString LinkFolder();

// The path in the link folder for the file-name part of a peer's path, when
// that name is not empty, does not start with "." and ends with one of the
// extensions (without the dot, any case); empty otherwise.
wxString LinkFolderPath(const wxString& peerPath, std::initializer_list<const char*> extensions);

// The file a peer asks to open: an absolute path as given; a relative one (a
// bare name, say) in the link folder, as the link saves there, and empty when
// it would lead out of that folder.
wxString OpenPath(const wxString& peerPath);

// Whether the path names an existing regular file ending in ".cvn" or ".xml"
// (any case).
bool IsOpenableFigure(const wxString& path);

// A temporary file beside the target, to write first and rename over it.
wxString PartialPathFor(const wxString& target);

// 32 fresh hexadecimal digits, written with mode 0600 to the token file
// ($XDG_RUNTIME_DIR/corvane-link-token, else ~/.config/corvane/link-token);
// empty when no token could be made or written.
wxString WriteSessionToken();

} // namespace vnSocketLinkFiles
