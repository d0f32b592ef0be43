package rmitest;

import java.io.Serializable;

/** A value class that is not public; its public interface is Sized. */
final class Crate implements Sized, Serializable {
    private static final long serialVersionUID = 1L;

    public int size() {
        return 12;
    }
}
