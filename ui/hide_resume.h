#pragma once
// Whether bringing the main window back resumes the game that hiding paused. The boss key
// minimises the window where no notification area would hold it; the player's restore of that
// window resumes the game, once, as the tray's show command would. Nothing else does: a window
// that comes back by itself (its notification area went away), or that only says it was
// restored (on Wayland no client can see whether a minimise happened, and a compositor may
// ignore one) stays paused until the player resumes it.

class CHideResume {
public:
    // The boss key minimised the window, the game paused; `minimisedStateKnown` says whether the
    // desktop tells when the window is minimised and restored.
    void BossKeyMinimised(bool minimisedStateKnown) { m_bArmed = minimisedStateKnown; }
    // The player toggled the pause some other way (a key, the pause button): a later restore
    // is an ordinary one.
    void PauseToggled() { m_bArmed = false; }
    // The window came back on screen without the player asking.
    void CameBackUnasked() { m_bArmed = false; }
    // The window was restored: true when this restore resumes the game.
    bool Restored() {
        const bool resumes = m_bArmed;
        m_bArmed = false;
        return resumes;
    }

private:
    bool m_bArmed = false;
};
