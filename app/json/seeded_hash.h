// SPDX-License-Identifier: MIT
#pragma once
// The hash for tables whose keys come from outside the app (names in a document, categories of
// a catalogue): Qt's qHash under the process's seed, which Qt draws at random when the process
// starts (unless QT_HASH_SEED is set), so whoever chooses the keys cannot know which of them
// collide and no choice of keys makes lookups slow.
#include <cstddef>
#include <string_view>

#include <QByteArrayView>
#include <QHashFunctions>

namespace tk {

// As the hash function of a standard unordered container.
struct SeededHash {
    std::size_t operator()(std::string_view bytes) const {
        return qHash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                     QHashSeed::globalSeed());
    }
};

}  // namespace tk
