package rmitest;

/** A value class that is not public; its public superclass is Parcel. */
final class Bundle extends Parcel {
    private static final long serialVersionUID = 1L;
    final int items;

    Bundle(int items) {
        this.items = items;
        label = "bundle of " + items;
    }
}
