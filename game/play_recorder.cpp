/*
 * Scope guards that report an input operation or dialog to the game's recorder on construction and
 * again on destruction, which covers early returns too.
 */
#include "game/play_recorder.h"

#include "game/orba_game.h"

CRecordedInput::CRecordedInput(const COrbaGame& game, EPlayInput input, int cell) : m_game(game) {
    if (IPlayRecorder* recorder = m_game.Recorder())
        recorder->InputBegins(m_game, input, cell);
}

CRecordedInput::~CRecordedInput() {
    // Asks again instead of keeping the pointer, so a recorder detached meanwhile is not called.
    if (IPlayRecorder* recorder = m_game.Recorder())
        recorder->InputEnds(m_game);
}

CRecordedDialog::CRecordedDialog(const COrbaGame& game) : m_game(game) {
    if (IPlayRecorder* recorder = m_game.Recorder())
        recorder->DialogOpens(m_game);
}

CRecordedDialog::~CRecordedDialog() {
    if (IPlayRecorder* recorder = m_game.Recorder())
        recorder->DialogCloses(m_game);
}
