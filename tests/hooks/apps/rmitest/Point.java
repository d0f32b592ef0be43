package rmitest;

import java.io.Serializable;

/** A mutable value object. */
public final class Point implements Serializable {
    private static final long serialVersionUID = 1L;
    public int x;
    public int y;
    public String label;

    public Point(int x, int y, String label) {
        this.x = x;
        this.y = y;
        this.label = label;
    }

    @Override
    public String toString() {
        return "Point(" + x + ", " + y + ", " + label + ")";
    }
}
