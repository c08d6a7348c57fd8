#pragma once
// The POV choice of the properties panels: "None", then the characters
// grouped under the headings "Main", "Secondary" and "Minor", each with its
// colour icon and name; writes the chosen character's ID ("None" clears).

#include "ui/views/cmbOutlineChoser.h"

class characterModel;

class cmbOutlineCharacterChoser : public cmbOutlineChoser
{
    Q_OBJECT
public:
    explicit cmbOutlineCharacterChoser(QWidget *parent = nullptr);

protected:
    void fillEntries() override;
};
