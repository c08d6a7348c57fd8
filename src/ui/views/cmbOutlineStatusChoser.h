#pragma once
// The status choice of the properties panel: every status;
// writes the chosen status's row.

#include "ui/views/cmbOutlineChoser.h"

class cmbOutlineStatusChoser : public cmbOutlineChoser
{
    Q_OBJECT
public:
    explicit cmbOutlineStatusChoser(QWidget *parent = nullptr);

protected:
    void fillEntries() override;
};
