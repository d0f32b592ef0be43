package rmitest;

import java.io.Serializable;

/** The public superclass of a value class that is not public. */
public abstract class Parcel implements Serializable {
    private static final long serialVersionUID = 1L;
    public String label = "parcel";
}
