#pragma once

#include <QByteArray>

// The records of the smartphone protocol, plain values copied between the server thread and the
// GUI thread. In a request, Scene and Prog name an entry by its list index and ask to start (s true)
// or stop it; in the snapshot they describe a live button (name, loop count, playing).
struct Scene
{
    QByteArray name; // UTF-8
    int id = -1;
    int l = 0;
    bool s = false;
};

struct Prog
{
    QByteArray name; // UTF-8
    int id = -1;
    int l = 0;
    bool s = false;
};

// The colour override: rgbw, the show has white channels; s, the override is on.
struct Color
{
    bool rgbw = false;
    bool s = false;
    int r = 0;
    int g = 0;
    int b = 0;
    int w = 0;
};

// The master controls: blackout, next scene, previous scene, beam-on (white), pause (hold), master
// dimmer and speed (0 to 100, 50 neutral).
struct Command
{
    bool bo = false;
    bool next = false;
    bool prev = false;
    bool white = false;
    bool hold = false;
    int dim = 50;
    int speed = 50;
};

// One DMX channel forced by the remote: s true sets it, false removes it.
struct Dmx
{
    int chan = -1;
    int univ = -1;
    int level = 0;
    bool s = false;
};

// One request as the GUI thread receives it: its kind (0 scene, 1 program, 2 colour, 3 command,
// 4 DMX channel) and a copy of the record of that kind; the other records keep their defaults.
struct SPRequest
{
    int typ = 0;
    Scene scene;
    Prog prog;
    Color color;
    Command command;
    Dmx dmx;
};
