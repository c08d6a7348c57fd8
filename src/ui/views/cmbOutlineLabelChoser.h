#pragma once
// The label choice of the properties panel: every label with its colour;
// writes the chosen label's row.

#include "ui/views/cmbOutlineChoser.h"

class cmbOutlineLabelChoser : public cmbOutlineChoser
{
    Q_OBJECT
public:
    explicit cmbOutlineLabelChoser(QWidget *parent = nullptr);

protected:
    void fillEntries() override;
};
