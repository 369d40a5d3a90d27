#pragma once
// A box that shows a table of results. This is the least of it: the rectangle
// and the shared table data.

#include <memory>

#include "doc/items/vnResizeableBox.h"

class vnTableData;

class vnTableBox : public vnResizeableBox
{
public:
    vnTableBox(const RealRect& rectangle, std::shared_ptr<vnTableData> data);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 31; }
    wxString GetTypeName() const override;

    std::shared_ptr<vnTableData> GetTableData() const { return data; }

private:
    std::shared_ptr<vnTableData> data;
};
