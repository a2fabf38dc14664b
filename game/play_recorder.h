#pragma once
// What a recorder of a game learns from the rules: every operation that input or a timer
// starts on them, and every dialog the rules hold open while such an operation runs, so that
// a recording can be played back through the headless driver step for step.

class COrbaGame;

// The rule operations that input and timers start.
enum class EPlayInput { Click, RightClick, Hint, Pause, Start, ClockTick, FlashTick };

class IPlayRecorder {
public:
    virtual ~IPlayRecorder() = default;

    // The operation starts, on `game` as it is before it; `cell` is the cell of a Click.
    virtual void InputBegins(const COrbaGame& game, EPlayInput input, int cell) = 0;
    // The operation that began last has finished.
    virtual void InputEnds(const COrbaGame& game) = 0;
    // A message box or the leaderboard opens on `game`, and its nested loop runs until it
    // closes.
    virtual void DialogOpens(const COrbaGame& game) = 0;
    virtual void DialogCloses(const COrbaGame& game) = 0;
};

// Tells the game's recorder, if it has one, that an operation runs for the object's life.
class CRecordedInput {
public:
    CRecordedInput(const COrbaGame& game, EPlayInput input, int cell = -1);
    ~CRecordedInput();
    CRecordedInput(const CRecordedInput&) = delete;
    CRecordedInput& operator=(const CRecordedInput&) = delete;

private:
    const COrbaGame& m_game;
};

// Tells the game's recorder, if it has one, that a dialog is open for the object's life.
class CRecordedDialog {
public:
    explicit CRecordedDialog(const COrbaGame& game);
    ~CRecordedDialog();
    CRecordedDialog(const CRecordedDialog&) = delete;
    CRecordedDialog& operator=(const CRecordedDialog&) = delete;

private:
    const COrbaGame& m_game;
};
