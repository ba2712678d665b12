#pragma once
// The store's commits, counted and made to fail: a stop of the game just before its n-th commit
// leaves the file as it was after commit n - 1, which is what a store does whose commits fail
// from the n-th on. A connection whose commit failed commits nothing more for the rest of its
// life, as after a stop (a store's later tries to write again fail too, even after Off()).
// Works on every SQLite connection opened after Install() (file or memory).
//
//   commit_faults::Install();                 // before the store under test is opened
//   commit_faults::Count();  step();  int k = commit_faults::Counted();
//   for (int n = 1; n <= k + 1; ++n) { ...; commit_faults::FailFrom(n); step(); commit_faults::Off(); ... }
#include <sqlite3.h>

#include <deque>

namespace commit_faults {

struct State {
    int commits = 0;   // commits seen since Count() or FailFrom()
    int failFrom = 0;  // the first commit that fails (0: none fails)
};

inline State& state() {
    static State s;
    return s;
}

// Whether a connection has stopped; one per connection opened, kept for the test program's life.
struct Connection {
    bool stopped = false;
};

inline int OnCommit(void* c) {
    auto* conn = static_cast<Connection*>(c);
    State& s = state();
    ++s.commits;
    if (s.failFrom > 0 && s.commits >= s.failFrom) conn->stopped = true;
    return conn->stopped ? 1 : 0;  // non-zero turns the commit into a rollback
}

inline int OnOpen(sqlite3* db, char**, const sqlite3_api_routines*) {
    static std::deque<Connection> connections;  // stable addresses, freed at exit
    sqlite3_commit_hook(db, OnCommit, &connections.emplace_back());
    return SQLITE_OK;
}

inline void Install() {
    static const bool installed = [] {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(OnOpen));
        return true;
    }();
    (void)installed;
    state() = State{};
}

// Counts from now on; nothing fails.
inline void Count() { state() = State{}; }
inline int Counted() { return state().commits; }
// The n-th commit from now on (1 for the next) and every later one fail, as after a stop there.
inline void FailFrom(int n) { state() = State{0, n}; }
inline void Off() { state() = State{}; }

}  // namespace commit_faults
