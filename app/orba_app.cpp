/*
 * Brings the game up and down in a fixed order around one window object. A recording handed over
 * beforehand supplies that object's clock and is begun before the system window is created.
 * Shutdown finishes the recording while the window object still lives, then deletes the object.
 */
#include "app/orba_app.h"

#include "platform/shell/system.h"
#include "platform/wnd/icon.h"
#include "platform/wnd/msgbox.h"
#include "res/resource.h"
#include "ui/orba_wnd.h"

COrbaApp::COrbaApp() : CWinApp("MyOrba") {}

COrbaApp::~COrbaApp() {
    delete m_pGameWnd;
}

// 303 is half the window's height, 288, plus 15: a 1024 × 768 screen gives (512 - 390, 384 - 303)
// = (122, 81).
POINT MainWindowOrigin(int screenWidth, int screenHeight) {
    return {screenWidth / 2 - kMainWindowWidth / 2, screenHeight / 2 - 303};
}

// The clock is fixed at construction, so a recording set after this call would not supply it.
COrbaWnd* COrbaApp::NewGameWindow() {
    if (m_pRecordFile)
        return new COrbaWnd(m_pRecordFile->Recorder().Clock());
    return new COrbaWnd;
}

void COrbaApp::RecordInto(std::unique_ptr<CRecordFile> file) {
    m_pRecordFile = std::move(file);
}

int COrbaApp::ExitInstance() {
    // Finish takes the window object itself, so it has to precede the delete below.
    if (m_pRecordFile && m_pGameWnd)
        m_pRecordFile->Recorder().Finish(*m_pGameWnd);
    m_fontCheck.reset();
    // The base class must not keep a pointer to the deleted window.
    if (m_pMainWnd == m_pGameWnd)
        m_pMainWnd = nullptr;
    delete m_pGameWnd;
    // Null makes the destructor's later delete do nothing.
    m_pGameWnd = nullptr;
    return CWinApp::ExitInstance();
}

BOOL COrbaApp::InitInstance() {
    m_fontCheck.emplace(AfxGetProgramName());
    AfxEnableControlContainer();
    SetRegistryKey("Orba_2004");
    m_pGameWnd = NewGameWindow();
    if (m_pRecordFile) {
        m_pGameWnd->SetRecorder(&m_pRecordFile->Recorder());
        m_pRecordFile->Recorder().Begin(*m_pGameWnd,
                                        "A game of Vellora: replay it with 'orba-sim < FILE'");
    }
    if (!RegisterGameClass()) {
        AfxMessageBox("New Class Register Error!", MB_OK);
        return FALSE;
    }
    if (!CreateGameWindow()) {
        AfxMessageBox("Create Form Defeat!", MB_OK);
        return FALSE;
    }
    m_pMainWnd = m_pGameWnd;
    m_pGameWnd->ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

BOOL COrbaApp::RegisterGameClass() {
    WNDCLASS wc;
    wc.style = 0;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_APP));
    wc.lpszClassName = kMainWindowClass;
    return AfxRegisterClass(&wc);
}

BOOL COrbaApp::CreateGameWindow() {
    const POINT origin =
        MainWindowOrigin(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return m_pGameWnd->CreateEx(0, kMainWindowClass, kGameCaption,
                                WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, origin.x, origin.y,
                                kMainWindowWidth, kMainWindowHeight, nullptr, nullptr, nullptr);
}
