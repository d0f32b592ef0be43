package rmitest;

/** A local factory of values whose classes are not public. */
public final class Parcels {
    private Parcels() {}

    public static Bundle bundle(int items) {
        return new Bundle(items);
    }

    public static Crate crate() {
        return new Crate();
    }
}
