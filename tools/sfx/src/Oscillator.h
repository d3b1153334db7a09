#pragma once
// Band-limited saw and pulse oscillators (polyBLEP), for the synthesised music.

namespace sfx {

class Oscillator {
public:
    enum class Shape { Saw, Pulse, Triangle, Sine };

    Oscillator(Shape shape, double hz, int rate, double phase = 0.0, double width = 0.5)
        : m_shape(shape), m_step(hz / rate), m_phase(phase), m_width(width) {}

    double Next();
    void SetFrequency(double hz, int rate) { m_step = hz / rate; }

private:
    double Blep(double t) const;

    Shape m_shape;
    double m_step;
    double m_phase;
    double m_width;
    double m_tri = 0.0;
};

}  // namespace sfx
