package jmstest;

import java.io.Serializable;

/** The body of the producer's object message. */
public final class Parcel implements Serializable {
    private static final long serialVersionUID = 1L;
    final String label;
    final int weight;

    public Parcel(String label, int weight) {
        this.label = label;
        this.weight = weight;
    }

    @Override
    public String toString() {
        return "Parcel(" + label + ", " + weight + ")";
    }
}
