-- The sample shop database of the workbench (SQLite). The workbench runs this
-- script once, when the database does not exist yet in the user's data
-- folder; the data are made by the script itself, the same on every machine.

CREATE TABLE categories (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  description TEXT
);

CREATE TABLE products (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  category_id INTEGER NOT NULL REFERENCES categories (id),
  price NUMERIC(10, 2) NOT NULL,
  stock INTEGER NOT NULL
);

CREATE TABLE customers (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  email TEXT NOT NULL,
  city TEXT NOT NULL,
  country TEXT NOT NULL,
  since DATE NOT NULL
);

CREATE TABLE employees (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  title TEXT NOT NULL,
  manager_id INTEGER REFERENCES employees (id),
  hired DATE NOT NULL
);

CREATE TABLE orders (
  id INTEGER PRIMARY KEY,
  customer_id INTEGER NOT NULL REFERENCES customers (id),
  employee_id INTEGER NOT NULL REFERENCES employees (id),
  order_date DATE NOT NULL,
  status TEXT NOT NULL,
  total NUMERIC(12, 2) NOT NULL DEFAULT 0
);

CREATE TABLE order_lines (
  id INTEGER PRIMARY KEY,
  order_id INTEGER NOT NULL REFERENCES orders (id),
  product_id INTEGER NOT NULL REFERENCES products (id),
  quantity INTEGER NOT NULL,
  unit_price NUMERIC(10, 2) NOT NULL
);

CREATE INDEX order_lines_order ON order_lines (order_id);
CREATE INDEX orders_customer ON orders (customer_id);

CREATE VIEW product_sales AS
SELECT p.id AS product_id, p.name AS product, c.name AS category,
       SUM(l.quantity) AS units, SUM(l.quantity * l.unit_price) AS revenue
FROM products p
JOIN categories c ON c.id = p.category_id
JOIN order_lines l ON l.product_id = p.id
GROUP BY p.id, p.name, c.name;

INSERT INTO categories (id, name, description) VALUES
  (1, 'Beverages', 'Coffee, tea and juices'),
  (2, 'Bakery', 'Bread and pastries'),
  (3, 'Dairy', 'Milk, cheese and butter'),
  (4, 'Produce', 'Fruit and vegetables'),
  (5, 'Pantry', 'Flour, oil, spices and preserves'),
  (6, 'Household', 'Cleaning and kitchen goods'),
  (7, 'Stationery', 'Paper, pens and notebooks'),
  (8, 'Garden', 'Seeds, tools and pots');

-- 200 products: ten qualities of twenty goods.
INSERT INTO products (id, name, category_id, price, stock)
WITH
  qualities (q, word) AS (VALUES (0, 'Classic'), (1, 'Organic'), (2, 'Premium'), (3, 'Mini'),
    (4, 'Family'), (5, 'Rustic'), (6, 'Fresh'), (7, 'Deluxe'), (8, 'Eco'), (9, 'Travel')),
  goods (g, word, category) AS (VALUES (0, 'Coffee', 1), (1, 'Green Tea', 1), (2, 'Orange Juice', 1),
    (3, 'Baguette', 2), (4, 'Croissant', 2), (5, 'Rye Bread', 2), (6, 'Cheddar', 3),
    (7, 'Yoghurt', 3), (8, 'Butter', 3), (9, 'Apples', 4), (10, 'Tomatoes', 4),
    (11, 'Olive Oil', 5), (12, 'Flour', 5), (13, 'Honey', 5), (14, 'Dish Soap', 6),
    (15, 'Sponges', 6), (16, 'Notebook', 7), (17, 'Pencils', 7), (18, 'Basil Seeds', 8),
    (19, 'Clay Pot', 8))
SELECT q * 20 + g + 1, word_q || ' ' || word_g, category,
       ROUND(((q * 20 + g + 1) * 37 % 4900 + 99) / 100.0, 2), (q * 20 + g + 1) * 13 % 250
FROM (SELECT qualities.q, qualities.word AS word_q, goods.g, goods.word AS word_g, goods.category
      FROM qualities CROSS JOIN goods);

-- 1000 customers: twenty first names with fifty family names.
INSERT INTO customers (id, name, email, city, country, since)
WITH
  firsts (f, word) AS (VALUES (0, 'Anna'), (1, 'Ben'), (2, 'Clara'), (3, 'David'), (4, 'Emma'),
    (5, 'Felix'), (6, 'Grace'), (7, 'Hugo'), (8, 'Iris'), (9, 'Jonas'), (10, 'Karin'),
    (11, 'Leo'), (12, 'Mia'), (13, 'Noah'), (14, 'Olga'), (15, 'Paul'), (16, 'Rosa'),
    (17, 'Sam'), (18, 'Tara'), (19, 'Victor')),
  lasts (l, word) AS (VALUES (0, 'Adler'), (1, 'Baker'), (2, 'Costa'), (3, 'Dubois'), (4, 'Evans'),
    (5, 'Fischer'), (6, 'Garcia'), (7, 'Hansen'), (8, 'Ivanova'), (9, 'Jensen'), (10, 'Keller'),
    (11, 'Larsen'), (12, 'Martin'), (13, 'Novak'), (14, 'Olsen'), (15, 'Petit'), (16, 'Quinn'),
    (17, 'Rossi'), (18, 'Schmidt'), (19, 'Torres'), (20, 'Urban'), (21, 'Vidal'), (22, 'Weber'),
    (23, 'Young'), (24, 'Zimmer'), (25, 'Bernard'), (26, 'Moreau'), (27, 'Lambert'),
    (28, 'Fontaine'), (29, 'Rousseau'), (30, 'Wagner'), (31, 'Becker'), (32, 'Hoffmann'),
    (33, 'Schulz'), (34, 'Koch'), (35, 'Richter'), (36, 'Klein'), (37, 'Wolf'), (38, 'Brown'),
    (39, 'Wilson'), (40, 'Taylor'), (41, 'Moore'), (42, 'White'), (43, 'Clark'), (44, 'Lewis'),
    (45, 'Walker'), (46, 'Hall'), (47, 'Allen'), (48, 'King'), (49, 'Wright')),
  cities (c, city, country) AS (VALUES (0, 'Paris', 'France'), (1, 'Lyon', 'France'),
    (2, 'Berlin', 'Germany'), (3, 'Hamburg', 'Germany'), (4, 'Madrid', 'Spain'),
    (5, 'Seville', 'Spain'), (6, 'Rome', 'Italy'), (7, 'Milan', 'Italy'), (8, 'Oslo', 'Norway'),
    (9, 'London', 'United Kingdom'), (10, 'Leeds', 'United Kingdom'), (11, 'Vienna', 'Austria'))
SELECT n + 1, fw || ' ' || lw, lower(fw || '.' || lw) || n || '@example.com', city, country,
       date('2019-01-01', '+' || (n * 7 % 1800) || ' days')
FROM (SELECT l * 20 + f AS n, firsts.word AS fw, lasts.word AS lw
      FROM firsts CROSS JOIN lasts) AS people
JOIN cities ON cities.c = people.n * 7 % 12;

-- 25 employees: a director, four managers who report to her, and twenty
-- clerks who report to the managers.
INSERT INTO employees (id, name, title, manager_id, hired) VALUES
  (1, 'Helen Marsh', 'Director', NULL, '2012-03-01'),
  (2, 'Omar Haddad', 'Sales Manager', 1, '2014-06-15'),
  (3, 'Lucia Ferri', 'Sales Manager', 1, '2015-09-01'),
  (4, 'Jan Kowalski', 'Logistics Manager', 1, '2016-01-11'),
  (5, 'Mei Chen', 'Service Manager', 1, '2017-04-03');
INSERT INTO employees (id, name, title, manager_id, hired)
WITH RECURSIVE n (i) AS (SELECT 6 UNION ALL SELECT i + 1 FROM n WHERE i < 25)
SELECT i, 'Clerk ' || (i - 5), 'Sales Clerk', 2 + i % 4, date('2018-01-01', '+' || (i * 61) || ' days')
FROM n;

-- 5000 orders, and one to four lines per order.
INSERT INTO orders (id, customer_id, employee_id, order_date, status)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
SELECT i, i * 7919 % 1000 + 1, 6 + i % 20, date('2024-01-01', '+' || (i * 13 % 730) || ' days'),
       CASE i % 10 WHEN 0 THEN 'void' WHEN 1 THEN 'open' WHEN 2 THEN 'open' ELSE 'shipped' END
FROM n;

INSERT INTO order_lines (order_id, product_id, quantity, unit_price)
WITH RECURSIVE k (j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 4)
SELECT o.id, (o.id * 31 + k.j * 17) % 200 + 1, 1 + (o.id + k.j) % 5, p.price
FROM orders o
CROSS JOIN k
JOIN products p ON p.id = (o.id * 31 + k.j * 17) % 200 + 1
WHERE k.j <= 1 + o.id % 4
ORDER BY o.id, k.j;

UPDATE orders
SET total = (SELECT ROUND(SUM(quantity * unit_price), 2) FROM order_lines WHERE order_id = orders.id);
