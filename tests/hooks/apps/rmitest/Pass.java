package rmitest;

import java.io.Serializable;

/** A session as the server makes it: a public token and user, an account behind a getter. */
public final class Pass implements Serializable {
    private static final long serialVersionUID = 1L;
    public final String token;
    public final String user;
    private final long account;

    public Pass(String token, String user, long account) {
        this.token = token;
        this.user = user;
        this.account = account;
    }

    public long getAccount() {
        return account;
    }
}
