#pragma once
// Page setup in inches or millimetres. The toolkit keeps margins as whole
// millimetres; users of inches also get the exact inch values, kept beside
// the toolkit's data. The unit rule (UseImperialUnits) chooses Letter or A4
// for new page setups and decides whether the dialog's result is taken over
// in thousandths of an inch.

#include <optional>

#include <wx/cmndata.h>
#include <wx/gdicmn.h>

class wxWindow;

// The measurement-system decision: a stored "Imperial" of 0 means
// millimetres; any other stored value, or none, defers to the locale, whose
// measurement system 2 is the U.S. one (inches).
bool UseImperialUnits(std::optional<long> storedImperial, int localeMeasurement);
// The decision for this user: the configuration entry "Imperial" in the root
// group, then the locale's measurement system.
bool UseImperialUnits();

// Page setup as handed to and taken from a dialog working in thousandths of
// an inch.
struct PageSetupInches
{
    enum Flags : unsigned {
        kMinMargins = 0x1,
        kMargins = 0x2,
        kDisableMargins = 0x10,
        kDisableOrientation = 0x100,
        kDisablePaper = 0x200,
        kDisablePrinter = 0x20,
        kReturnDefault = 0x400,
        kShowHelp = 0x800,
        kThousandthsOfInches = 0x4,
    };
    unsigned flags = 0;
    wxSize paperSize;                 // thousandths of an inch
    long minMargin[4] = {0, 0, 0, 0}; // left, top, right, bottom
    long margin[4] = {0, 0, 0, 0};    // left, top, right, bottom
};

// The toolkit's page-setup data with the margins also as exact inch values.
class wxPageSetupDialogDataEx : public wxPageSetupDialogData
{
public:
    // The toolkit's defaults on Letter (inch users) or A4.
    wxPageSetupDialogDataEx();
    // The toolkit's part of the data; the inch values start at 0, the unit
    // is the user's.
    wxPageSetupDialogDataEx(const wxPageSetupDialogData& data); // NOLINT: converts on purpose
    wxPageSetupDialogDataEx(const wxPageSetupDialogDataEx&) = default;
    wxPageSetupDialogDataEx& operator=(const wxPageSetupDialogDataEx&) = default;

    // Width and height, exchanged in landscape orientation.
    wxSize GetPaperSizeMM() const;
    // The page less its margins, in millimetres, on the oriented paper.
    wxRect GetPrintableRectMM() const;

    // Inch values: left, top, right, bottom.
    double m_minMarginInch[4] = {0, 0, 0, 0};
    double m_marginInch[4] = {0, 0, 0, 0};
    // The unit the page is set up in: inches when true, else millimetres.
    // New data take the user's unit (UseImperialUnits); a document file
    // keeps its own.
    bool m_imperial = false;
};

// The inch record of the data: paper and margins truncated to thousandths of
// an inch (margins from the exact inch values), flags from the data's options.
PageSetupInches ConvertToNative(const wxPageSetupDialogDataEx& data);
// Takes a record back: options reset to the dialog's defaults, margins and
// paper truncated to whole millimetres (the paper exchanged in landscape),
// the inch values exact.
void ConvertFromNative(const PageSetupInches& record, wxPageSetupDialogDataEx& data);
// The toolkit's transverse and small paper variants back to the plain ones
// (A4 small to A4, A5 and A3 transverse to A5 and A3).
wxPaperSize PlainPaperId(wxPaperSize id);

// The toolkit's page-setup dialog (through the prompts) for one ShowModal,
// in the unit of the data it is given.
class wxPageSetupDialogEx
{
public:
    explicit wxPageSetupDialogEx(wxWindow* parent, const wxPageSetupDialogDataEx* data = nullptr);

    // wxID_OK with the result in GetPageSetupData, or wxID_CANCEL leaving it.
    int ShowModal();
    wxPageSetupDialogDataEx GetPageSetupData() const { return m_data; }

private:
    wxPageSetupDialogDataEx m_data;
    wxWindow* m_parent;
};
