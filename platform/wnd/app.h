#pragma once
// The application object: the one CWinApp of the program, its main window, its message loop
// and its profile store, and the program's entry point that runs them.

#include "platform/wnd/profile.h"
#include "platform/wnd/wnd.h"

#include <string>

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

public:
    // Becomes the program's application object. Without a name the application is named
    // after the program file when AfxWinMain starts.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Start-up after the Qt application exists; FALSE ends the program at once. TRUE here.
    virtual BOOL InitInstance();
    // Clean-up after the message loop, while the Qt application is whole; its result is the
    // program's exit code. 0 here. On Wayland nothing of the program runs after it (see
    // AfxWinMain), so everything that must be written or let go goes here.
    virtual int ExitInstance();
    // Runs the message loop until the main window is destroyed, then ExitInstance.
    virtual int Run();

    // Keeps the profile under that organisation ("Orba_2004"): the store's file becomes
    // <organisation>/<application name>.conf. Without it the organisation is the
    // application name.
    void SetRegistryKey(LPCSTR lpszRegistryKey);
    // The profile functions over ProfileStore (see there), with the application's store.
    std::string GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry,
                                 LPCSTR lpszDefault = nullptr);
    int GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    // The store the profile functions use.
    ProfileStore Profile() const;

    // Icon resource `nIDResource` (see ::LoadIcon).
    HICON LoadIcon(UINT nIDResource) const;

    // Names the application after the program file `path` (its file name without the
    // extension) unless it has a name already.
    void SetAppNameFromPath(const char* path);

    CWnd* m_pMainWnd = nullptr;
    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszRegistryKey = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    HINSTANCE m_hInstance = nullptr;

private:
    void SetAppName(std::string name);

    std::string m_appName;
    std::string m_registryKey;
};

// The program's application object; null when there is none.
CWinApp* AfxGetApp();
// The application's main window; null when there is none.
CWnd* AfxGetMainWnd();
// The application's name; "" when there is no application object.
LPCSTR AfxGetAppName();
// The name the program was started under, the file name of the argv[0] that AfxWinMain got;
// the application's name before that. Every line the program prints starts with it.
LPCSTR AfxGetProgramName();
// Sets what must not be lost when the program is ended from outside rather than by the player
// (a termination signal, the loss of the display, the end of the desktop session): `keep` runs
// then, before the end, on whichever thread finds the end, so it must be thread-safe and take
// no window; null for nothing.
void AfxSetKeepOnOutsideEnd(void (*keep)());
// The program's module handle (any value names the program's own resources).
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// Controls here are plain widgets with nothing to enable; kept so start-up reads as usual.
void AfxEnableControlContainer();

// The program's entry: without a display it says so in one line on stderr and returns 1;
// otherwise it makes the Qt application (whole scale factors only, see app_scale.h; SIGTERM,
// SIGINT and SIGHUP end it as the main window's destruction does, see app_signals.h; losing
// the display later ends it with status 1 and one line, see app_display_loss.h; the desktop
// session never restarts it, see app_session.h), names the application object after argv[0]
// unless it has a name, gives every window the WM_CLASS of that name, runs InitInstance and,
// when that succeeds, Run. The
// exit code: Run's result, 1 when InitInstance fails or there is no application object. On
// Wayland the program ends with that code right after ExitInstance, its output flushed, without
// tearing Qt's connection to the compositor down and without static destructors.
int AfxWinMain(int argc, char* argv[]);
