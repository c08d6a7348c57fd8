#pragma once
// Entry points that feed outside data (bytes from a file, the clipboard, a
// text being typed) to the readers of the program. Each takes arbitrary bytes
// and must return without crashing, hanging, leaking or invoking undefined
// behaviour. The fuzz targets (built by scripts/fuzz.sh with sanitizers) and
// tst_fuzzCorpora (which replays the saved corpora in the normal test suite)
// call the same functions.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstddef>
#include <cstdint>

namespace fuzz {

using entryFunction = int (*)(const uint8_t *data, size_t size);

struct entry {
    const char *name; // also the folder of its corpus, tests/fuzz/corpus/<name>
    entryFunction run;
};

// Every entry, by name.
const QVector<entry> &entries();
// Creates the application object and the project models the readers need.
void initialize();

int metaHeader(const uint8_t *data, size_t size);
int outlineFile(const uint8_t *data, size_t size);
int characterFile(const uint8_t *data, size_t size);
int flatFiles(const uint8_t *data, size_t size);
int settingsJson(const uint8_t *data, size_t size);
int pickle(const uint8_t *data, size_t size);
int plotsXml(const uint8_t *data, size_t size);
int worldOpml(const uint8_t *data, size_t size);
int revisionsXml(const uint8_t *data, size_t size);
int tableModelXml(const uint8_t *data, size_t size);
int persoXml(const uint8_t *data, size_t size);
int xmlPayload(const uint8_t *data, size_t size);
int zipProject(const uint8_t *data, size_t size);
int markdownLines(const uint8_t *data, size_t size);
int references(const uint8_t *data, size_t size);
int opmlImport(const uint8_t *data, size_t size);
int mindMapImport(const uint8_t *data, size_t size);
int markdownImport(const uint8_t *data, size_t size);

} // namespace fuzz
