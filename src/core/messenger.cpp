/*
 * Holds the state behind the static Messenger interface, along with the non-template parts of the
 * event table. Adding a listener, broadcasting or marking an event permanent first makes sure the
 * helper object exists. Failures found by the table come back as Messenger's own exceptions.
 */
#include "src/core/messenger.h"

#include <algorithm>
#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "src/core/messenger_helper.h"

namespace messenger_detail {

// __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter; on failure the
// mangled name is returned.
std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

// Gives "callable#1", "callable#2" and so on; the atomic counter keeps keys distinct across
// threads.
std::string NextCallableKey() {
    static std::atomic<unsigned long long> next{0};
    return "callable#" + std::to_string(++next);
}

}  // namespace messenger_detail

namespace messenger {

// Returns a sorted copy, which lets Cleanup drop entries while it loops over the names.
std::vector<std::string> EventTable::Names() const {
    std::vector<std::string> out;
    out.reserve(table_.size());
    for (auto& [name, list] : table_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

// Empty text means an unknown event, "(no list)" a name without handlers; a type name
// "Callback<int>" with two handlers gives "Callback<int> x2".
std::string EventTable::ListText(const std::string& eventType) const {
    auto it = table_.find(eventType);
    if (it == table_.end()) return {};
    if (!it->second) return "(no list)";
    return it->second->typeName + " x" + std::to_string(it->second->size());
}

int EventTable::HandlerCount(const std::string& eventType) const {
    auto it = table_.find(eventType);
    return it == table_.end() || !it->second ? 0 : static_cast<int>(it->second->size());
}

}  // namespace messenger

namespace {

struct MessengerState {
    messenger::EventTable table{messenger::EventTable::Failures{
        [](const std::string& text) { throw Messenger::ListenerException(text); },
        [](const std::string& eventType) {
            throw Messenger::BroadcastException("Broadcasting message \"" + eventType +
                                                "\" but listeners have a different signature than the broadcaster.");
        }}};
    std::vector<std::string> permanent;
    engine::Ref<MessengerHelper> helper;
    bool helperMade = false;
};

// Built on first use, so static initialisers in other source files can call in whatever their
// order.
MessengerState& S() {
    static MessengerState s;
    return s;
}

const bool kResetRegistered = (engine::Engine::OnReset([] {
                                   MessengerState& s = S();
                                   // Emptied rather than replaced, so the table keeps its failure
                                   // handlers.
                                   s.table.Clear();
                                   s.permanent.clear();
                                   s.helper.reset();
                                   s.helperMade = false;
                               }),
                               true);

}  // namespace

messenger::EventTable& Messenger::Table() { return S().table; }

void Messenger::EnsureHelper() {
    MessengerState& s = S();
    if (s.helperMade) return;
    // Set before the object is created, so a call arriving during creation does not make a second
    // helper. The flag, not the reference, decides: a helper destroyed later is not remade until a
    // reset.
    s.helperMade = true;
    engine::SceneObject& obj = engine::SceneObject::Create("MessengerHelper");
    s.helper = &obj.AddComponent<MessengerHelper>();
}

void Messenger::OnListenerAdding(const std::string&) { EnsureHelper(); }

void Messenger::OnBroadcasting(const std::string&) { EnsureHelper(); }

void Messenger::Cleanup() {
    MessengerState& s = S();
    for (const std::string& name : s.table.Names())
        if (std::find(s.permanent.begin(), s.permanent.end(), name) == s.permanent.end()) s.table.Drop(name);
}

void Messenger::MarkAsPermanent(const std::string& eventType) {
    EnsureHelper();
    // Duplicates are harmless, as Cleanup only asks whether the name is present.
    S().permanent.push_back(eventType);
}

bool Messenger::HasEventListener(const std::string& eventType) { return S().table.Has(eventType); }

void Messenger::PrintEventTable() {
    engine::Log::Info("\t\t\t=== MESSENGER PrintEventTable ===");
    for (const std::string& name : S().table.Names())
        engine::Log::Info("\t\t\t" + name + "\t\t" + S().table.ListText(name));
    engine::Log::Info("\n");
}

const std::vector<std::string>& Messenger::permanentMessages() { return S().permanent; }

engine::Ref<MessengerHelper> Messenger::messengerHelper() { return S().helper; }
