/*
 * Carries page-setup data between the toolkit's whole millimetres and thousandths of an inch, and
 * runs the page-setup dialog on it. ShowModal follows m_imperial of its data: in inches it goes
 * through a PageSetupInches record, so that margins the user leaves alone keep their exact values;
 * in millimetres it takes the dialog's data and derives the inch values from it. The stored
 * setting and the locale decide the unit of new data only.
 */
#include "wxext/wxPageSetupDialogEx.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>

#include <wx/paper.h>
#include <wx/window.h>

#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"

namespace {

constexpr double kMmPerInch = 25.4;

// Truncates: 20 mm is 787.4 thousandths and gives 787.
long MmToThousandths(int mm)
{
    return static_cast<long>(mm / kMmPerInch * 1000.0);
}
// Truncates as well: 500 thousandths are 12.7 mm and give 12, so a value sent through both
// conversions can come back smaller. ShowModal therefore compares margins in millimetres and
// converts the changed ones only.
int ThousandthsToMm(long thousandths)
{
    return static_cast<int>(thousandths / 1000.0 * kMmPerInch);
}

// The measurement system of the user's default locale: 1 metric, 2 U.S.;
// 0 when the locale cannot be asked.
int LocaleMeasurement()
{
    // The empty name takes the locale from the user's environment into an object of its own; the
    // locale the program runs in stays as it is.
    const locale_t locale = newlocale(LC_MEASUREMENT_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return 0;
    // The item is one byte holding the number itself, not a digit as text, hence value[0] without
    // parsing. It belongs to the locale object, so it is read before freelocale.
    const char* value = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, locale);
    const int measurement = value != nullptr ? static_cast<unsigned char>(value[0]) : 0;
    freelocale(locale);
    return measurement;
}

// The toolkit's paper-identifier setter that also sets the paper size; the
// size needs the toolkit's paper database, which exists once the toolkit has
// been initialised.
void SetPaper(wxPageSetupDialogData& data, wxPaperSize id)
{
    if (wxThePrintPaperDatabase != nullptr)
        data.SetPaperSize(id);
    else
        data.SetPaperId(id);
}

} // namespace

bool UseImperialUnits(std::optional<long> storedImperial, int localeMeasurement)
{
    if (storedImperial && *storedImperial == 0)
        return false;
    return localeMeasurement == 2;
}

bool UseImperialUnits()
{
    // Stays empty when there is no configuration or no such entry, which keeps "not stored" apart
    // from a stored 0: the first asks the locale, the second forces millimetres.
    std::optional<long> stored;
    if (const wxConfigEx* config = wxConfigEx::Get(false)) {
        long value = 0;
        if (config->Read("/Imperial", &value))
            stored = value;
    }
    return UseImperialUnits(stored, LocaleMeasurement());
}

wxPageSetupDialogDataEx::wxPageSetupDialogDataEx() : m_imperial(UseImperialUnits())
{
    SetPaper(*this, m_imperial ? wxPAPER_LETTER : wxPAPER_A4);
}

wxPageSetupDialogDataEx::wxPageSetupDialogDataEx(const wxPageSetupDialogData& data)
    : wxPageSetupDialogData(data), m_imperial(UseImperialUnits())
{
}

wxSize wxPageSetupDialogDataEx::GetPaperSizeMM() const
{
    const wxSize size = GetPaperSize();
    // The toolkit's size is taken as upright: A4 in landscape, held as 210 x 297, is returned as
    // 297 x 210.
    if (GetPrintData().GetOrientation() == wxLANDSCAPE)
        return {size.y, size.x};
    return size;
}

wxRect wxPageSetupDialogDataEx::GetPrintableRectMM() const
{
    const wxSize size = GetPaperSizeMM();
    const wxPoint topLeft = GetMarginTopLeft();
    const wxPoint bottomRight = GetMarginBottomRight();
    // A4 upright with margins of 25 mm all round gives the rectangle 25, 25, 160, 247.
    return {topLeft.x, topLeft.y, size.x - topLeft.x - bottomRight.x, size.y - topLeft.y - bottomRight.y};
}

PageSetupInches ConvertToNative(const wxPageSetupDialogDataEx& data)
{
    PageSetupInches record;
    unsigned flags =
        PageSetupInches::kMinMargins | PageSetupInches::kMargins | PageSetupInches::kThousandthsOfInches;
    if (!data.GetEnableMargins())
        flags |= PageSetupInches::kDisableMargins;
    if (!data.GetEnableOrientation())
        flags |= PageSetupInches::kDisableOrientation;
    if (!data.GetEnablePaper())
        flags |= PageSetupInches::kDisablePaper;
    if (!data.GetEnablePrinter())
        flags |= PageSetupInches::kDisablePrinter;
    if (data.GetDefaultInfo())
        flags |= PageSetupInches::kReturnDefault;
    if (data.GetEnableHelp())
        flags |= PageSetupInches::kShowHelp;
    record.flags = flags;
    const wxSize paper = data.GetPaperSize();
    record.paperSize = wxSize(MmToThousandths(paper.x), MmToThousandths(paper.y));
    for (int i = 0; i < 4; ++i) {
        // Taken from the inch values, not from the toolkit's millimetre margins, which have
        // already lost the fraction.
        record.minMargin[i] = static_cast<long>(data.m_minMarginInch[i] * 1000.0);
        record.margin[i] = static_cast<long>(data.m_marginInch[i] * 1000.0);
    }
    return record;
}

void ConvertFromNative(const PageSetupInches& record, wxPageSetupDialogDataEx& data)
{
    // The options are set without looking at record.flags, so one that was switched off in the
    // data before ConvertToNative is on again after this call.
    data.SetDefaultMinMargins(true);
    data.EnableMargins(true);
    data.EnableOrientation(true);
    data.EnablePaper(true);
    data.EnablePrinter(true);
    data.SetDefaultInfo(false);
    data.EnableHelp(false);

    data.SetMinMarginTopLeft(
        wxPoint(ThousandthsToMm(record.minMargin[0]), ThousandthsToMm(record.minMargin[1])));
    data.SetMinMarginBottomRight(
        wxPoint(ThousandthsToMm(record.minMargin[2]), ThousandthsToMm(record.minMargin[3])));
    data.SetMarginTopLeft(wxPoint(ThousandthsToMm(record.margin[0]), ThousandthsToMm(record.margin[1])));
    data.SetMarginBottomRight(wxPoint(ThousandthsToMm(record.margin[2]), ThousandthsToMm(record.margin[3])));

    wxSize paper(ThousandthsToMm(record.paperSize.x), ThousandthsToMm(record.paperSize.y));
    if (data.GetPrintData().GetOrientation() == wxLANDSCAPE)
        paper = wxSize(paper.y, paper.x);
    data.SetPaperSize(paper);

    // The inch values come from the record and not from the millimetres just set: a margin of 500
    // is kept as 0.5 inch beside 12 mm.
    for (int i = 0; i < 4; ++i) {
        data.m_minMarginInch[i] = record.minMargin[i] / 1000.0;
        data.m_marginInch[i] = record.margin[i] / 1000.0;
    }
}

wxPaperSize PlainPaperId(wxPaperSize id)
{
    switch (id) {
    case wxPAPER_A4SMALL:
        return wxPAPER_A4;
    case wxPAPER_A5_TRANSVERSE:
        return wxPAPER_A5;
    case wxPAPER_A3_TRANSVERSE:
        return wxPAPER_A3;
    default:
        return id;
    }
}

wxPageSetupDialogEx::wxPageSetupDialogEx(wxWindow* parent, const wxPageSetupDialogDataEx* data)
    : m_parent(parent)
{
    // Without data m_data stays as its default constructor made it: the user's unit on Letter or
    // A4.
    if (data != nullptr)
        m_data = *data;
}

int wxPageSetupDialogEx::ShowModal()
{
    if (m_data.m_imperial) {
        // The dialog works in whole millimetres: a margin it hands back
        // unchanged keeps its exact inch value, a changed one is taken over
        // from its millimetres.
        wxPageSetupDialogDataEx copy(m_data);
        PageSetupInches record = ConvertToNative(copy);
        // Only the toolkit's part goes to the dialog. The copy stays as it was and serves below as
        // the state to compare with.
        wxPageSetupDialogData plain(copy);
        if (vnPrompts::Get().PageSetup(plain, m_parent) != wxID_OK)
            return wxID_CANCEL;
        const wxPoint before[2] = {copy.GetMarginTopLeft(), copy.GetMarginBottomRight()};
        const wxPoint beforeMin[2] = {copy.GetMinMarginTopLeft(), copy.GetMinMarginBottomRight()};
        const wxPoint after[2] = {plain.GetMarginTopLeft(), plain.GetMarginBottomRight()};
        const wxPoint afterMin[2] = {plain.GetMinMarginTopLeft(), plain.GetMinMarginBottomRight()};
        // Both point pairs are flattened to left, top, right, bottom, the order of the record.
        // With 500 in the record, a margin still at 12 mm leaves the 500; one changed to 20 mm
        // writes 787.
        const auto take = [](long* out, const wxPoint* was, const wxPoint* now) {
            const int wasMm[4] = {was[0].x, was[0].y, was[1].x, was[1].y};
            const int nowMm[4] = {now[0].x, now[0].y, now[1].x, now[1].y};
            for (int i = 0; i < 4; ++i)
                if (wasMm[i] != nowMm[i])
                    out[i] = MmToThousandths(nowMm[i]);
        };
        take(record.margin, before, after);
        take(record.minMargin, beforeMin, afterMin);
        const wxSize paper = plain.GetPaperSize();
        record.paperSize = wxSize(MmToThousandths(paper.x), MmToThousandths(paper.y));
        // Must come before ConvertFromNative, which reads the orientation from the print data of
        // its target.
        copy.SetPrintData(plain.GetPrintData());
        ConvertFromNative(record, copy);
        m_data = copy;
        return wxID_OK;
    }

    wxPageSetupDialogData plain(m_data);
    const int result = vnPrompts::Get().PageSetup(plain, m_parent);
    if (result != wxID_OK)
        return result;
    m_data = wxPageSetupDialogDataEx(plain);
    // The converting constructor has just set the user's unit and zeroed the inch values. Both are
    // replaced here, so data set up in millimetres stay in millimetres even for a user of inches.
    m_data.m_imperial = false;
    const wxPoint topLeft = plain.GetMarginTopLeft();
    const wxPoint bottomRight = plain.GetMarginBottomRight();
    const wxPoint minTopLeft = plain.GetMinMarginTopLeft();
    const wxPoint minBottomRight = plain.GetMinMarginBottomRight();
    const int margins[4] = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    const int minMargins[4] = {minTopLeft.x, minTopLeft.y, minBottomRight.x, minBottomRight.y};
    for (int i = 0; i < 4; ++i) {
        m_data.m_marginInch[i] = margins[i] / kMmPerInch;
        m_data.m_minMarginInch[i] = minMargins[i] / kMmPerInch;
    }
    const wxPaperSize id = m_data.GetPrintData().GetPaperId();
    // Called for the variants only, so that any other paper keeps the size the dialog returned.
    if (PlainPaperId(id) != id)
        SetPaper(m_data, PlainPaperId(id));
    return result;
}
