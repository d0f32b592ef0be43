package demo.bank;

import java.io.Serializable;

/** An amount in a currency: a value that travels to the server as a copy. */
public final class Money implements Serializable {
    private static final long serialVersionUID = 1L;
    private final long amount;
    private final String currency;

    public Money(long amount, String currency) {
        this.amount = amount;
        this.currency = currency;
    }

    public long amount() {
        return amount;
    }

    public String currency() {
        return currency;
    }

    @Override
    public boolean equals(Object o) {
        return o instanceof Money && ((Money) o).amount == amount && ((Money) o).currency.equals(currency);
    }

    @Override
    public int hashCode() {
        return Long.hashCode(amount) * 31 + currency.hashCode();
    }

    @Override
    public String toString() {
        return amount + " " + currency;
    }
}
