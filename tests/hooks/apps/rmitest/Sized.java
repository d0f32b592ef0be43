package rmitest;

/** The public interface of a value class that is not public. */
public interface Sized {
    int size();
}
