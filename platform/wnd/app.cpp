#include "platform/wnd/app.h"

#include "platform/wnd/app_display.h"
#include "platform/wnd/app_display_loss.h"
#include "platform/wnd/app_scale.h"
#include "platform/wnd/app_session.h"
#include "platform/wnd/app_signals.h"
#include "platform/wnd/app_translations.h"
#include "platform/wnd/icon.h"
#include "platform/wnd/wnd_bridge.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include <QApplication>
#include <QThread>

namespace {

CWinApp* g_app = nullptr;
std::atomic<void (*)()> g_keepOnOutsideEnd{nullptr};

// Never destroyed: the display's loss may be told while the statics are being destroyed.
std::string& ProgramNameStore() {
    static auto& name = *new std::string;
    return name;
}

void KeepBeforeOutsideEnd() {
    if (void (*keep)() = g_keepOnOutsideEnd.load())
        keep();
}

// Docks and window managers tie a window to its desktop entry by WM_CLASS, which Qt builds from
// the instance name (RESOURCE_NAME, else argv[0]) and the application name: both become the
// application's name, so every command the program is started under gives the same class. A
// user's own -name or RESOURCE_NAME still wins.
void NameWindowClass(const char* name) {
    QCoreApplication::setApplicationName(QString::fromUtf8(name));
    if (!qEnvironmentVariableIsSet("RESOURCE_NAME"))
        qputenv("RESOURCE_NAME", name);
}

// The main window's destruction ends every running loop, the nested ones of boxes and dialogs
// included; quit() would first ask each window to close and stop if one declines.
void EndLoopsWithMainWindow(CWnd& wnd) {
    if (g_app && g_app->m_pMainWnd == &wnd && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

// A termination signal ends the program as its exit command does, once what must not be lost
// is kept; with no main window yet, the event loop is asked to quit.
void EndProgram() {
    KeepBeforeOutsideEnd();
    CWnd* main = AfxGetMainWnd();
    if (main && main->GetSafeHwnd())
        main->DestroyWindow();
    else
        QCoreApplication::quit();
}

// Qt 6.4's Wayland client frees the display before it destroys the display's frame event
// queue, so its teardown reads freed memory and now and then aborts the program
// (`wl_proxy_unref: Assertion 'proxy->refcount > 0' failed`) after the game has ended cleanly.
// A Wayland client therefore ends once its own end is done: the compositor lets go of whatever
// a client that disconnects leaves behind.
int EndOfProgram(int status) {
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp::CWinApp(LPCSTR lpszAppName) {
    g_app = this;
    WndBridge::SetDestroyedHandler(&EndLoopsWithMainWindow);
    if (lpszAppName)
        SetAppName(lpszAppName);
}

CWinApp::~CWinApp() {
    if (g_app != this)
        return;
    g_app = nullptr;
    WndBridge::SetDestroyedHandler(nullptr);
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return 0;
}

int CWinApp::Run() {
    QApplication::exec();
    return ExitInstance();
}

void CWinApp::SetAppName(std::string name) {
    // Both public pointers alias m_appName's buffer, so they must be set again after every change
    // of the string; pointers handed out earlier by AfxGetAppName do not survive a rename.
    m_appName = std::move(name);
    m_pszAppName = m_appName.c_str();
    m_pszProfileName = m_pszAppName;
}

void CWinApp::SetAppNameFromPath(const char* path) {
    if (m_pszAppName || !path)
        return;
    // "/opt/game/play.bin" gives "play"; only the last extension goes, so "play.1.bin" gives
    // "play.1".
    SetAppName(std::filesystem::path(path).stem().string());
}

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey) {
    m_registryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_registryKey.c_str();
}

ProfileStore CWinApp::Profile() const {
    const std::string application = m_pszAppName ? m_pszAppName : "";
    return ProfileStore(m_registryKey.empty() ? application : m_registryKey, application);
}

std::string CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    return Profile().GetString(lpszSection, lpszEntry, lpszDefault);
}

int CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    return Profile().GetInt(lpszSection, lpszEntry, nDefault);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    return Profile().WriteString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    return Profile().WriteInt(lpszSection, lpszEntry, nValue);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return ::LoadIcon(m_hInstance, MAKEINTRESOURCE(static_cast<WORD>(nIDResource)));
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}

LPCSTR AfxGetAppName() {
    return g_app && g_app->m_pszAppName ? g_app->m_pszAppName : "";
}

LPCSTR AfxGetProgramName() {
    return ProgramNameStore().empty() ? AfxGetAppName() : ProgramNameStore().c_str();
}

void AfxSetKeepOnOutsideEnd(void (*keep)()) {
    g_keepOnOutsideEnd.store(keep);
}

HINSTANCE AfxGetInstanceHandle() {
    return g_app ? g_app->m_hInstance : nullptr;
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

void AfxEnableControlContainer() {}

int AfxWinMain(int argc, char* argv[]) {
    CWinApp* app = AfxGetApp();
    const char* program = argc > 0 ? argv[0] : "program";
    ProgramNameStore() = std::filesystem::path(program).filename().string();
    if (!app) {
        std::fprintf(stderr, "%s: no application object\n", AfxGetProgramName());
        return 1;
    }
    app->SetAppNameFromPath(program);
    std::string reason;
    if (!DisplayAvailable(&reason)) {
        std::fprintf(stderr, "%s: %s\n", AfxGetProgramName(), reason.c_str());
        return 1;
    }
    UseWholeScaleFactors();
    EndOnDisplayLoss(AfxGetProgramName(), &KeepBeforeOutsideEnd);
    NameWindowClass(app->m_pszAppName);
    PreferImagesThroughTheConnection();
    QApplication qtApp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    EndOnTerminationSignals(&qtApp, &EndProgram);
    LeaveNothingToRestore(qtApp, &KeepBeforeOutsideEnd);
    InstallChineseQtTexts();
    if (!app->InitInstance()) {
        app->ExitInstance();
        return EndOfProgram(1);
    }
    return EndOfProgram(app->Run());
}
