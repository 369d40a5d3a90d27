#pragma once
// Set-up shared by the harnesses of the readers that live in the application
// layer: documents, workbooks, pictures and rich text need the window toolkit
// (run the fuzzers under xvfb-run, as the tests). Nothing a harness does may
// reach the user's configuration or open a dialog.

#include <cstddef>
#include <cstdint>
#include <string>

class vnDoc;

// Starts the window toolkit once for the whole run, unless an application is
// already running, with the picture decoders the program registers, a
// private home and configuration folder, the log silenced and toolkit
// assertions as findings. Needs nothing of the documents.
void FuzzStartWindowToolkit();

// Starts the toolkit once for the whole run, unless an application is already
// running (the regression test starts its own); silences the log, sends the
// document's messages nowhere and answers the angle-mode question with "keep".
void FuzzStartToolkit();

// Writes the bytes into a file of that name in a private folder made for the
// run, replacing what an earlier input left there, and answers its path.
std::string FuzzScratchFile(const std::string& name, const uint8_t* data, size_t size);

// A document as File > New makes it: with its command processor, on the
// document format.
vnDoc* FuzzNewDocument();
