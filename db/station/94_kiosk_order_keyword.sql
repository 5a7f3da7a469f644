/* Kiosk orders: every ticket of one order carries the order's keyword (the
   first ticket's), so the keyword marks an order, not a ticket. It stays
   indexed for the cash desk's look-up, no longer unique. */

DROP INDEX IDX_KIOSK_TICKETS_KEYWORD;

CREATE INDEX IDX_KIOSK_TICKETS_KEYWORD ON KIOSK_TICKETS (ORDER_KEYWORD);

COMMIT;
