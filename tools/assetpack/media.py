"""Short sounds, the looping music track and the intro video, made with the ffmpeg tool."""

import math
import struct
import subprocess
import wave

RATE = 22050
# The ffmpeg program; make_pack sets the one the build found.
FFMPEG = "ffmpeg"
BITEXACT = ["-fflags", "+bitexact", "-flags", "+bitexact", "-map_metadata", "-1", "-threads", "1"]

# Each sound's character: (start Hz, end Hz, seconds, noise share).
SOUNDS = {
    "click": (1400, 900, 0.06, 0.1), "chime": (880, 1320, 0.35, 0.0), "whoosh": (300, 120, 0.4, 0.8),
    "plop": (500, 180, 0.15, 0.1), "crack": (900, 300, 0.12, 0.7), "pour": (420, 380, 0.6, 0.5),
    "sprinkle": (2200, 1800, 0.3, 0.6), "stir": (260, 300, 0.5, 0.4), "buzz": (140, 150, 0.6, 0.2),
    "thud": (160, 70, 0.2, 0.3), "hum": (110, 110, 0.7, 0.1), "ding": (1320, 1320, 0.5, 0.0),
    "shutter": (2000, 600, 0.12, 0.8), "tick": (1800, 1800, 0.05, 0.2), "beep": (660, 660, 0.18, 0.0),
    "go": (880, 1760, 0.4, 0.0),
}


def _noise(n):
    # A fixed linear congruential sequence: the same "noise" on every run.
    state = (n * 1103515245 + 12345) & 0x7FFFFFFF
    return (state / 0x7FFFFFFF) * 2 - 1


def tone(character):
    start, end, seconds, noise = SOUNDS.get(character, SOUNDS["click"])
    count = int(RATE * seconds)
    samples, phase = [], 0.0
    for i in range(count):
        t = i / count
        phase += 2 * math.pi * (start + (end - start) * t) / RATE
        envelope = min(1.0, i / (RATE * 0.005)) * (1 - t) ** 1.5
        value = (1 - noise) * math.sin(phase) + noise * _noise(i)
        samples.append(int(12000 * envelope * value))
    return samples


def melody():
    """Four bars of a light tune that ends where it starts, so it loops without a seam."""
    notes = [523, 659, 784, 659, 587, 698, 880, 698, 523, 659, 784, 1047, 784, 659, 587, 523]
    beat = int(RATE * 0.25)
    samples = []
    for note in notes:
        for i in range(beat):
            envelope = min(1.0, i / 200) * (1 - i / beat) ** 0.8
            value = math.sin(2 * math.pi * note * i / RATE) + 0.3 * math.sin(2 * math.pi * note / 2 * i / RATE)
            samples.append(int(7000 * envelope * value))
    return samples


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack(f"<{len(samples)}h", *samples))


def encode_mp3(wav_path, mp3_path):
    """Starts the conversion; the caller waits for the returned process."""
    return subprocess.Popen([FFMPEG, "-v", "error", "-y", "-i", wav_path, *BITEXACT, "-c:a", "libmp3lame", "-b:a",
                             "64k", mp3_path])


def encode_video(frames, width, height, fps, path):
    """Encodes RGB frames (bytes) into an H.264 MP4."""
    command = [FFMPEG, "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{width}x{height}", "-r",
               str(fps), "-i", "-", *BITEXACT, "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p",
               "-movflags", "+faststart", path]
    process = subprocess.Popen(command, stdin=subprocess.PIPE)
    for frame in frames:
        process.stdin.write(frame)
    process.stdin.close()
    if process.wait() != 0:
        raise RuntimeError(f"ffmpeg could not encode {path}")
