/*
 * Keeps each WAVE resource that was asked for in one process-wide map and uses a pointer to its
 * block as both HRSRC and HGLOBAL. FindResource therefore does the loading, and LoadResource and
 * LockResource only pass the pointer on or expose its bytes. LoadedResourceBytesFrom searches the
 * same map, so it knows a resource only after FindResource has loaded it.
 */
#include "platform/sound/sound_resource.h"

#include "platform/resources.h"

#include <cstdint>
#include <map>
#include <memory>
#include <strings.h>

#include <QByteArray>

struct ResourceBlock {
    QByteArray bytes;
};

namespace {

// The loaded WAVE resources by number; filled on first use and kept for the process (never
// destroyed, so a sound handle stays good in destructors that run after main returns).
std::map<int, std::unique_ptr<ResourceBlock>>& LoadedWaves() {
    static auto& loaded = *new std::map<int, std::unique_ptr<ResourceBlock>>;
    return loaded;
}

const ResourceBlock* LoadWave(int id) {
    auto& loaded = LoadedWaves();
    if (auto found = loaded.find(id); found != loaded.end())
        return found->second.get();
    // An empty result is not stored, so a missing resource is looked up again on each request.
    QByteArray bytes = LoadResourceBytes(ResourceKind::Wave, id);
    if (bytes.isEmpty())
        return nullptr;
    auto block = std::make_unique<ResourceBlock>(ResourceBlock{std::move(bytes)});
    return loaded.emplace(id, std::move(block)).first->second.get();
}

} // namespace

HRSRC FindResource(HMODULE, LPCSTR name, LPCSTR type) {
    // The type must be a real string before strcasecmp may read it; a small number in its place is
    // refused first.
    if (!IS_INTRESOURCE(name) || type == nullptr || IS_INTRESOURCE(type) ||
        strcasecmp(type, "WAVE") != 0)
        return nullptr;
    return LoadWave(static_cast<int>(reinterpret_cast<std::uintptr_t>(name)));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    return resource;
}

const void* LockResource(HGLOBAL loaded) {
    return loaded != nullptr ? loaded->bytes.constData() : nullptr;
}

BOOL FreeResource(HGLOBAL) {
    return FALSE;
}

std::size_t LoadedResourceBytesFrom(const void* address) {
    const auto p = reinterpret_cast<std::uintptr_t>(address);
    for (const auto& [id, block] : LoadedWaves()) {
        const auto begin = reinterpret_cast<std::uintptr_t>(block->bytes.constData());
        const auto end = begin + static_cast<std::uintptr_t>(block->bytes.size());
        // The end is exclusive: in a 100-byte block, byte 40 gives 60 and the address just past
        // the last byte gives no match.
        if (p >= begin && p < end)
            return static_cast<std::size_t>(end - p);
    }
    return 0;
}
