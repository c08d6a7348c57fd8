#pragma once
#include <QString>

// The program's version, shown in the about box and by narrix-cli --version.
QString getVersion();
