#pragma once
// The version of the pandoc program, read from the first line of its
// "--version" output ("pandoc 2.17.1.1"). Options were renamed over the
// versions; the argument list is built for the version actually installed.

#include <QString>

class pandocVersion
{
public:
    pandocVersion() = default;
    pandocVersion(int major, int minor, int patch = 0) : major(major), minor(minor), patch(patch) {}
    // "pandoc 2.17.1.1" or "pandoc.exe 3.1"; unknown text gives an empty version.
    static pandocVersion fromText(const QString &firstLine);

    int major = 0;
    int minor = 0;
    int patch = 0;

    bool isKnown() const { return major > 0; }
    // Version 1 has its own option names (--latex-engine, --smart...).
    bool isVersion1() const { return major == 1; }
    bool atLeast(int maj, int min, int pat = 0) const;
};
