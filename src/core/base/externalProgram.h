#pragma once
// Finding an outside program (pandoc, a TeX engine): on the search path, or
// at the path the writer chose in the settings store. Shared by the compile
// exporters and the quick conversions, which run the same programs.

#include <QString>

namespace externalProgram {

// The settings-store key of the path chosen for `programName` ("Exporters/Pandoc_customPath").
QString customPathKey(const QString &programName);
// Full path of `program` on the search path, or null.
QString findOnSearchPath(const QString &program);
// 2: on the search path; 1: only `customPath` names an existing file; 0: neither.
int validity(const QString &program, const QString &customPath);

} // namespace externalProgram
