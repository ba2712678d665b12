#include "engine/store/pref_store.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// A file store in a fresh folder under /tmp, removed afterwards.
struct TempStore {
    TempStore() {
        char tmpl[] = "/tmp/store_bench_XXXXXX";
        if (mkdtemp(tmpl)) dir = tmpl;
        store = ae::PrefStore::OpenFile(dir + "/prefs.db");
    }
    ~TempStore() {
        store.reset();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    std::unique_ptr<ae::PrefStore> store;
};

// One write-through set: committed to disk before it returns.
void BM_SetInt(benchmark::State& state) {
    TempStore t;
    int i = 0;
    for (auto _ : state) t.store->SetInt("coins", i++);
}
BENCHMARK(BM_SetInt);

// One set inside an open batch; the commit happens once, after the timed loop.
void BM_SetIntInBatch(benchmark::State& state) {
    TempStore t;
    int i = 0;
    {
        ae::PrefStore::Batch batch(*t.store);
        for (auto _ : state) t.store->SetInt("coins", i++);
    }
}
BENCHMARK(BM_SetIntInBatch);

}  // namespace
