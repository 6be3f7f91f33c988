#!/usr/bin/env python3
"""Checks MIDI and WAV files with independent parsers.

Reads a manifest whose lines are "midi<TAB>path<TAB>tracks<TAB>seconds" or
"wav<TAB>path<TAB>frames"; exits 0 when every file parses strictly and matches, 1 otherwise,
and 77 when the mido package is not installed.
"""
import sys
import wave

try:
    import mido
except ImportError:
    print("python3-mido is not installed")
    sys.exit(77)


def check_midi(path, tracks, seconds):
    midi = mido.MidiFile(path)  # raises on a malformed file
    if midi.type != 1:
        return f"{path}: type {midi.type}"
    if len(midi.tracks) != tracks:
        return f"{path}: {len(midi.tracks)} tracks, expected {tracks}"
    for track in midi.tracks:
        if not track or track[-1].type != "end_of_track":
            return f"{path}: a track does not end with end_of_track"
    if abs(midi.length - seconds) > 1e-3:
        return f"{path}: length {midi.length}, expected {seconds}"
    return None


def check_wav(path, frames):
    with wave.open(path, "rb") as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 1, 8000):
            return f"{path}: not 8-bit mono 8000 Hz"
        if w.getnframes() != frames:
            return f"{path}: {w.getnframes()} frames, expected {frames}"
        if len(w.readframes(frames)) != frames:
            return f"{path}: sample data shorter than its header says"
    return None


def main():
    failures = []
    checked = 0
    with open(sys.argv[1], encoding="utf-8") as manifest:
        for line in manifest:
            fields = line.rstrip("\n").split("\t")
            try:
                if fields[0] == "midi":
                    problem = check_midi(fields[1], int(fields[2]), float(fields[3]))
                else:
                    problem = check_wav(fields[1], int(fields[2]))
            except Exception as error:  # any parser failure is a finding
                problem = f"{fields[1]}: {error}"
            checked += 1
            if problem:
                failures.append(problem)
    for problem in failures:
        print(problem)
    print(f"{checked} files checked, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
