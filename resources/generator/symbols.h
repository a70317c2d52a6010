#pragma once

// Schematic symbols drawn the usual way: tubes with their electrodes, resistors and capacitors as in our
// schematics (a resistor is a small rectangle), transformers, ground, loudspeaker, terminals.

#include "canvas.h"

#include <QPointF>

struct TriodePins {
    QPointF anode, grid, cathode;
};
struct PentodePins {
    QPointF anode, grid1, grid2, cathode;
};

// Electrodes face left (grid leads leave to the left) unless mirrored.
TriodePins triode(Canvas &c, QPointF centre, bool mirrored = false, qreal radius = 17);
PentodePins pentode(Canvas &c, QPointF centre, bool mirrored = false, qreal radius = 24);

// Horizontal or vertical parts between two points on one axis; the body sits in the middle.
void resistor(Canvas &c, QPointF a, QPointF b, qreal bodyLength = 24, qreal bodyWidth = 8);
void capacitor(Canvas &c, QPointF a, QPointF b, bool electrolytic = false, qreal plate = 16, qreal gap = 5);
// A winding of turns bumps from a to b (vertical or horizontal), bulging to the given side (+1 right/down, -1).
void winding(Canvas &c, QPointF a, QPointF b, int turns, int side);
// Two lines of a core between the windings, parallel to the segment a-b.
void coreLines(Canvas &c, QPointF a, QPointF b, qreal spacing = 4);
void ground(Canvas &c, QPointF at);
// Loudspeaker whose two leads come in from the left at a (upper) and a + (0, 16).
void loudspeaker(Canvas &c, QPointF a);
void terminal(Canvas &c, QPointF at, qreal radius = 3);
void wire(Canvas &c, std::initializer_list<QPointF> points);
// A supply or signal terminal with its bold label to the right (or left).
void supply(Canvas &c, QPointF at, const QString &text, bool labelLeft = false, qreal px = 11);
