#include "platform/machine_readiness.h"

#include <windows.h>
#include <netlistmgr.h>

namespace zorvi::platform {
namespace {

// COM for the length of one call, released on every way out. A thread that has COM in the other
// apartment model already may use it all the same, and must not have it released by us.
class ComForCall {
public:
    ComForCall() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~ComForCall() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComForCall(const ComForCall&) = delete;
    ComForCall& operator=(const ComForCall&) = delete;
    bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

}  // namespace

// The task bar's window is there once Explorer's shell has started, and with it the tray. Wine's
// explorer.exe makes one with a prefix's desktop on an X display (started when a process first
// asks for the desktop window), none without a display.
Readiness TrayReady() {
    return FindWindowA("Shell_TrayWnd", nullptr) != nullptr ? Readiness::Ready : Readiness::NotYet;
}

// Wine 8 answers from the adapters' gateways: IPv4 internet and local network (0x60) where the
// machine has a default route.
Readiness NetworkReady() {
    const ComForCall com;
    if (!com.Usable()) return Readiness::CannotTell;
    INetworkListManager* manager = nullptr;
    if (FAILED(CoCreateInstance(CLSID_NetworkListManager, nullptr, CLSCTX_ALL,
                                IID_INetworkListManager, reinterpret_cast<void**>(&manager)))) {
        return Readiness::CannotTell;
    }
    NLM_CONNECTIVITY connectivity = NLM_CONNECTIVITY_DISCONNECTED;
    const HRESULT asked = manager->GetConnectivity(&connectivity);
    manager->Release();
    if (FAILED(asked)) return Readiness::CannotTell;
    const int internet = NLM_CONNECTIVITY_IPV4_INTERNET | NLM_CONNECTIVITY_IPV6_INTERNET;
    return (connectivity & internet) != 0 ? Readiness::Ready : Readiness::NotYet;
}

// No session bus on Windows.
Readiness BusNameOwned(const std::string&) { return Readiness::CannotTell; }

}  // namespace zorvi::platform
